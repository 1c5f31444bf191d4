/*
 * Decides which drags the report tree takes and runs the copy or move that follows a drop. The
 * mime data only tells whether a node is being dragged; the node itself is taken to be the
 * selected one. Nodes remembered from the drop are looked up again before the command gets them.
 */
#include "gui/DragAndDrop.h"

#include "gui/ReportTree.h"
#include "gui/DropRules.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace kv {

QStringList droppedFiles(const QMimeData* mime)
{
    QStringList paths;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    return paths;
}

TreeNode* nodeAt(const ReportTree& tree, QPoint pos)
{
    return asNode(tree.itemAt(pos));
}

bool treeTakesDrag(const ReportTree& tree, const QDropEvent& event)
{
    if (!tree.isNodeDrag(event.mimeData()))
        return !droppedFiles(event.mimeData()).isEmpty();
    return acceptsDrop(tree.selectedNode(), nodeAt(tree, event.position().toPoint()));
}

TreeNode* stillInTree(const ReportTree& tree, TreeNode* node)
{
    if (!node)
        return nullptr;
    // Only pointer values are compared; the remembered node itself is not read, since it may have
    // been deleted.
    for (int i = 0; i < tree.fileNodeCount(); ++i) {
        TreeNode* file = tree.fileNode(i);
        if (file == node)
            return node;
        for (int j = 0; j < file->childCount(); ++j)
            if (file->childNode(j) == node)
                return node;
    }
    return nullptr;
}

void runDropCommand(ReportTree& tree, TreeNode*& source, TreeNode*& target,
                    const std::function<bool(ReportTree&, TreeNode*, TreeNode*)>& command)
{
    // A source that has gone is passed as null, so the command must cope with that.
    if (TreeNode* to = stillInTree(tree, target))
        command(tree, stillInTree(tree, source), to);
    tree.viewport()->update();
    source = nullptr;
    target = nullptr;
}

} // namespace kv
