/*
 * Removes a node, first marking a report's file while parentNode() still works.
 */
#include "gui/NodeDelete.h"

#include "gui/ReportTree.h"
#include "gui/ChangedMark.h"

namespace kv {

void deleteNode(ReportTree& tree, TreeNode* node)
{
    if (!node->isFileNode())
        markChanged(node->parentNode());
    tree.removeNode(node);
}

} // namespace kv
