#include "gui/NodeMove.h"

#include "gui/ReportTree.h"
#include "gui/ChangedMark.h"
#include "gui/DropRules.h"

#include <QSignalBlocker>

namespace kv {

bool moveNodes(ReportTree& tree, TreeNode* source, TreeNode* target)
{
    if (!acceptsDrop(source, target))
        return false;
    TreeNode* file = target->fileNode();
    // Taking the selected node out of its file makes Qt select a neighbour, which would show it; the
    // selection goes back to the moved node quietly instead.
    TreeNode* selected = tree.selectedNode();
    const QSignalBlocker quiet(tree);
    const auto move = [&](TreeNode* report) {
        tree.moveNode(report, file);
        markChanged(report);
    };
    if (source->isFileNode()) {
        while (source->childCount() > 0)
            move(source->childNode(0));
        markChanged(source); // emptied, it stays in the tree
    } else {
        markChanged(source->parentNode());
        move(source);
    }
    markChanged(file);
    tree.setSelectedNode(selected);
    return true;
}

} // namespace kv
