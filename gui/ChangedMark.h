#pragma once
// The changed mark: the tree image of a node that editing touched. Nothing takes it away during a run.

#include "gui/ReportTree.h"

namespace kv {

inline void markChanged(TreeNode* node)
{
    ReportTree::setImageIndex(node, IMAGE_CHANGED);
}

} // namespace kv
