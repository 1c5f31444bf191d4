// Tree editing: copy, move and delete reports between files, by pop-up menu and by dragging.

#include "gui/Dialogs.h"
#include "gui/TForm1.h"
#include "gui/DragAndDrop.h"
#include "gui/NodeCopy.h"
#include "gui/NodeDelete.h"
#include "gui/NodeMove.h"

#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>

namespace kv {

void TForm1::TreeViewDragOver(QDragMoveEvent* event)
{
    // An ignored move shows the pointer of a refused drop.
    if (treeTakesDrag(*TreeView, *event))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Sorts two kinds of drop. Files go straight to FilesDropped, while a node drag is only noted in
// DragSourceNode and DropTargetNode; the tree stays as it is until Copy1Click or Move1Click reads
// those two members.
void TForm1::TreeViewDragDrop(QDropEvent* event)
{
    if (!TreeView->isNodeDrag(event->mimeData())) {
        const QStringList files = droppedFiles(event->mimeData());
        if (!files.isEmpty()) {
            event->acceptProposedAction();
            FilesDropped(files);
        }
        return;
    }
    event->acceptProposedAction();
    const QPoint pos = event->position().toPoint();
    DropTargetNode = nodeAt(*TreeView, pos);
    // The source comes from the tree's selection, not from the data carried by the drag.
    DragSourceNode = TreeView->selectedNode();
    if (!DropTargetNode)
        return;
    const QPoint at = TreeView->viewport()->mapToGlobal(pos);
    // The lambda holds the screen position by value, because the event must not be used once this
    // handler has returned.
    TreeView->afterDrag([this, at] { m_dialogs.popup(*PopupMenu1, at); });
}

void TForm1::Copy1Click()
{
    runDropCommand(*TreeView, DragSourceNode, DropTargetNode, copyNodes);
}

void TForm1::Move1Click()
{
    runDropCommand(*TreeView, DragSourceNode, DropTargetNode, moveNodes);
}

void TForm1::TreeViewMouseUp(QMouseEvent* event)
{
    TreeNode* selected = TreeView->selectedNode();
    if (event->button() != Qt::RightButton || !selected)
        return;
    TreeView->setSelectedNode(selected);
    m_dialogs.popup(*PopupMenu2, TreeView->viewport()->mapToGlobal(event->position().toPoint()));
}

// Reads the selection when the command runs, so TreeViewMouseUp stores no node for it. The
// rerender also runs when nothing was selected.
void TForm1::Delete1Click()
{
    if (TreeNode* node = TreeView->selectedNode())
        deleteNode(*TreeView, node);
    rerender();
}

} // namespace kv
