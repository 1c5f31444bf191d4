/*
 * Decides what the report tree accepts from a drag, either local files or its own selected node,
 * and runs the command chosen for a drop after checking that both nodes still exist.
 */
#include "edit/DragAndDrop.h"

#include "app/ReportTree.h"
#include "edit/DropRules.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace kv {

QStringList DroppedFiles(const QMimeData* mime)
{
    QStringList paths;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    return paths;
}

TreeNode* NodeAt(const ReportTree& tree, QPoint pos)
{
    return AsNode(tree.itemAt(pos));
}

bool TreeTakesDrag(const ReportTree& tree, const QDropEvent& event)
{
    if (!tree.IsNodeDrag(event.mimeData()))
        return !DroppedFiles(event.mimeData()).isEmpty();
    return AcceptsDrop(tree.SelectedNode(), NodeAt(tree, event.position().toPoint()));
}

// Only compares addresses with the nodes now in the tree, so `node` may already have been deleted.
TreeNode* StillInTree(const ReportTree& tree, TreeNode* node)
{
    if (!node)
        return nullptr;
    for (int i = 0; i < tree.FileNodeCount(); ++i) {
        TreeNode* file = tree.FileNode(i);
        if (file == node)
            return node;
        for (int j = 0; j < file->childCount(); ++j)
            if (file->Child(j) == node)
                return node;
    }
    return nullptr;
}

// Without a target the command is not run, while a vanished source reaches it as null. The
// caller's two pointers are cleared either way.
void RunDropCommand(ReportTree& tree, TreeNode*& source, TreeNode*& target,
                    const std::function<bool(ReportTree&, TreeNode*, TreeNode*)>& command)
{
    if (TreeNode* to = StillInTree(tree, target))
        command(tree, StillInTree(tree, source), to);
    tree.viewport()->update();
    source = nullptr;
    target = nullptr;
}

} // namespace kv
