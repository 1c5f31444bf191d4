#pragma once
// What a node of the report tree shows, in the terms of the presenter: its reports, and the
// window's caption while it is selected.

#include "document/Document.h"
#include "render/Presenter.h"
#include "session/ReportMarks.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

// Whether `node` stands for one report: a good entry, or an error entry with its line. A file, and
// the error entry that a binary record left without a line, stand for the reports of the file.
bool standsForReport(const DocumentNode& node);

// A report its own report; a file the reports of the file; an entry that stands for no report, and
// no node, nothing. Each carries what `labels` says of it. The document is read when asked: its files
// must outlive what this gives.
std::unique_ptr<const ShownReports> shownReports(const Document& document, const DocumentNode& node,
                                                 JobLabelOf labels = {});

// The nodes of shownReports(node), in the same order.
std::vector<DocumentNode> shownNodes(const DocumentNode& node);

// "Kabview - " and the file with the report's place among its siblings, or the file's name (an entry
// that stands for no report: its text) with the number of reports it shows; a report's `label`, when
// it has one, before the file ("Kabview - PP1-J17  cable.txt   3 / 12").
QString captionOf(const DocumentNode& node, const QString& label = {});

} // namespace kv
