/*
 * Copies a report, or each report of a file in order, into the target's file and marks the copies
 * and that file as changed. A refused drop returns false before anything is touched.
 */
#include "edit/NodeCopy.h"

#include "app/ReportTree.h"
#include "edit/ChangedMark.h"
#include "edit/DropRules.h"

namespace kv {

std::unique_ptr<MeasurementRecord> CopyRecord(const MeasurementRecord* record)
{
    // A node without a record gives a copy without one.
    return record ? std::make_unique<MeasurementRecord>(*record) : nullptr;
}

bool CopyNodes(ReportTree& tree, const TreeNode* source, TreeNode* target)
{
    if (!AcceptsDrop(source, target))
        return false;
    TreeNode* file = target->FileNode();
    const auto copy = [&](const TreeNode* report) {
        MarkChanged(tree.AddCopy(file, report->Text(), CopyRecord(report->Record())));
    };
    if (source->IsFileNode()) {
        for (int i = 0, count = source->childCount(); i < count; ++i)
            copy(source->Child(i));
    } else {
        copy(source);
    }
    MarkChanged(file);
    return true;
}

} // namespace kv
