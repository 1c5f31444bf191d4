/*
 * Copies reports into another file of the tree: each copy gets its own record through
 * copyRecord(), and both the copies and the receiving file are marked changed.
 */
#include "gui/NodeCopy.h"

#include "gui/ReportTree.h"
#include "gui/ChangedMark.h"
#include "gui/DropRules.h"

namespace kv {

std::unique_ptr<MeasurementRecord> copyRecord(const MeasurementRecord* record)
{
    return record ? std::make_unique<MeasurementRecord>(*record) : nullptr;
}

bool copyNodes(ReportTree& tree, const TreeNode* source, TreeNode* target)
{
    // Checked before target is dereferenced and before anything is added.
    if (!acceptsDrop(source, target))
        return false;
    TreeNode* file = target->fileNode();
    const auto copy = [&](const TreeNode* report) {
        markChanged(tree.addCopy(file, report->label(), copyRecord(report->record())));
    };
    if (source->isFileNode()) {
        for (int i = 0, count = source->childCount(); i < count; ++i)
            copy(source->childNode(i));
    } else {
        copy(source);
    }
    markChanged(file);
    return true;
}

} // namespace kv
