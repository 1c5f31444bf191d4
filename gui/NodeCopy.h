#pragma once
// Copying a report, or every report of a file, into another file of the tree.

#include "model/MeasurementRecord.h"

#include <memory>

namespace kv {

class ReportTree;
class TreeNode;

// A record of its own holding every field of `record`; none when `record` is none.
std::unique_ptr<MeasurementRecord> copyRecord(const MeasurementRecord* record);

// Appends a copy of `source` (a report node), or of each report of `source` (a file node) in order, to
// the file of `target`, keeping the texts; marks each copy and then that file. The source is left as
// it was. Returns false and changes nothing when the drop would not be taken (same file, or none).
bool copyNodes(ReportTree& tree, const TreeNode* source, TreeNode* target);

} // namespace kv
