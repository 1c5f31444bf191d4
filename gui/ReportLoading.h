#pragma once
// Lists report files in the tree with their reports, as Open and a drop do.

#include "model/Evaluation.h"
#include "texts/TextTables.h"

#include <QStringList>

namespace kv {

class ReportTree;

// Appends one file node per path, in the given order, each with the reports read from its file;
// a file that was not read stays without reports and says why in its tooltip, in `language`.
void loadReportFiles(ReportTree& tree, const QStringList& paths, const Evaluation& evaluation,
                     Language language);

} // namespace kv
