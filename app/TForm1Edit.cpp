// Tree editing: copy, move and delete reports between files, by pop-up menu and by dragging.

#include "app/Dialogs.h"
#include "app/TForm1.h"
#include "edit/DragAndDrop.h"
#include "edit/NodeCopy.h"
#include "edit/NodeDelete.h"
#include "edit/NodeMove.h"

#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>

namespace kv {

void TForm1::TreeViewDragOver(QDragMoveEvent* event)
{
    // An ignored move shows the pointer of a refused drop.
    if (TreeTakesDrag(*TreeView, *event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm1::TreeViewDragDrop(QDropEvent* event)
{
    // Anything but a drag from this very tree is looked at as files from outside; without any,
    // nothing happens.
    if (!TreeView->IsNodeDrag(event->mimeData())) {
        const QStringList files = DroppedFiles(event->mimeData());
        if (!files.isEmpty()) {
            event->acceptProposedAction();
            FilesDropped(files);
        }
        return;
    }
    event->acceptProposedAction();
    const QPoint pos = event->position().toPoint();
    // Both nodes are kept in members because the menu's commands run after this event is gone. The
    // source is the selected node, the one startDrag drags. Over empty space the target is null
    // and no menu opens.
    DropTargetNode = NodeAt(*TreeView, pos);
    DragSourceNode = TreeView->SelectedNode();
    if (!DropTargetNode)
        return;
    const QPoint at = TreeView->viewport()->mapToGlobal(pos);
    // The position is captured by value, already in screen coordinates, because the menu waits
    // until the drag has ended.
    TreeView->AfterDrag([this, at] { dialogs_.popup(*PopupMenu1, at); });
}

void TForm1::Copy1Click()
{
    RunDropCommand(*TreeView, DragSourceNode, DropTargetNode, CopyNodes);
}

void TForm1::Move1Click()
{
    RunDropCommand(*TreeView, DragSourceNode, DropTargetNode, MoveNodes);
}

void TForm1::TreeViewMouseUp(QMouseEvent* event)
{
    // The menu is for the selected node, wherever in the tree the button was released.
    TreeNode* selected = TreeView->SelectedNode();
    if (event->button() != Qt::RightButton || !selected)
        return;
    TreeView->SetSelectedNode(selected);
    dialogs_.popup(*PopupMenu2, TreeView->viewport()->mapToGlobal(event->position().toPoint()));
}

void TForm1::Delete1Click()
{
    if (TreeNode* node = TreeView->SelectedNode())
        DeleteNode(*TreeView, node);
    // Runs even when no node was selected.
    Rerender();
}

} // namespace kv
