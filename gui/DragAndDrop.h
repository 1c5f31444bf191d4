#pragma once
// What the report tree makes of a drag: a node of its own dragged onto a node of another file, or files
// from the file manager, which open as if dropped onto the window.

#include <QPoint>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;

namespace kv {

class ReportTree;
class TreeNode;

// The local files a drag carries, in the order the file manager gives them.
QStringList droppedFiles(const QMimeData* mime);

// The node under `pos` (viewport coordinates); null over empty space.
TreeNode* nodeAt(const ReportTree& tree, QPoint pos);

// Whether the tree takes the drag at its position: files anywhere; the selected node of this tree only
// onto a node of another file; nothing else.
bool treeTakesDrag(const ReportTree& tree, const QDropEvent& event);

// `node` when it is still in the tree, else null: remembered nodes may have been removed since.
TreeNode* stillInTree(const ReportTree& tree, TreeNode* node);

// Runs `command` (copy or move) from `source` to `target`, the nodes the last drop remembered, when the
// target is still in the tree; then repaints the tree and forgets both nodes. The display is left as
// it is.
void runDropCommand(ReportTree& tree, TreeNode*& source, TreeNode*& target,
                    const std::function<bool(ReportTree&, TreeNode*, TreeNode*)>& command);

} // namespace kv
