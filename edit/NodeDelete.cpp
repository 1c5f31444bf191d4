/*
 * Removes a node from the tree, first marking a report's file as changed.
 */
#include "edit/NodeDelete.h"

#include "app/ReportTree.h"
#include "edit/ChangedMark.h"

namespace kv {

void deleteNode(ReportTree& tree, TreeNode* node)
{
    if (!node->isFileNode())
        markChanged(node->parentNode());
    tree.removeNode(node);
}

} // namespace kv
