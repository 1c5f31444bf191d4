#include "edit/NodeDelete.h"

#include "app/ReportTree.h"
#include "edit/ChangedMark.h"

namespace kv {

void DeleteNode(ReportTree& tree, TreeNode* node)
{
    if (!node->IsFileNode())
        MarkChanged(node->Parent());
    tree.RemoveNode(node);
}

} // namespace kv
