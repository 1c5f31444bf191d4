#include "edit/NodeMove.h"

#include "app/ReportTree.h"
#include "edit/ChangedMark.h"
#include "edit/DropRules.h"

#include <QSignalBlocker>

namespace kv {

bool MoveNodes(ReportTree& tree, TreeNode* source, TreeNode* target)
{
    if (!AcceptsDrop(source, target))
        return false;
    TreeNode* file = target->FileNode();
    // Taking the selected node out of its file makes Qt select a neighbour, which would show it; the
    // selection goes back to the moved node quietly instead.
    TreeNode* selected = tree.SelectedNode();
    const QSignalBlocker quiet(tree);
    const auto move = [&](TreeNode* report) {
        tree.MoveNode(report, file);
        MarkChanged(report);
    };
    if (source->IsFileNode()) {
        while (source->childCount() > 0)
            move(source->Child(0));
        MarkChanged(source); // emptied, it stays in the tree
    } else {
        MarkChanged(source->Parent());
        move(source);
    }
    MarkChanged(file);
    tree.SetSelectedNode(selected);
    return true;
}

} // namespace kv
