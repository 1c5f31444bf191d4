#pragma once
// Tree editing, as the user does it: a report or file dragged onto another file opens the Copy/Move
// menu, a right click the Delete menu; files dragged from the file manager onto the tree open as a
// drop on the window does.

#include "texts/TextTables.h"

#include <QObject>
#include <QStringList>

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace kv {

class Dialogs;
class ReportTree;
class TreeNode;

class TreeEditing : public QObject
{
    Q_OBJECT
public:
    // Edits `tree`; the pop-up menus "treeDropMenu" (with "actionCopy" and "actionMove") and
    // "treeNodeMenu" (with "actionDelete") belong to `window` and run through `dialogs`.
    TreeEditing(ReportTree& tree, Dialogs& dialogs, QWidget& window);

    // The menus' captions in `language`.
    void retranslate(Language language);

    // The nodes the last drop remembered for Copy and Move: the node dragged and the node it was
    // dropped on; none once a command ran. Read-only, for tests.
    const TreeNode* dragSource() const { return m_dragSource; }
    const TreeNode* dropTarget() const { return m_dropTarget; }

signals:
    // Files were dropped onto the tree: they are to be opened.
    void filesDropped(const QStringList& paths);
    // Delete ran: the selection (which may have moved on) is to be shown again.
    void nodeDeleted();

protected:
    // Sees the tree's drags, drops and mouse releases before the tree does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragOver(QDragMoveEvent* event);
    void drop(QDropEvent* event);
    void mouseReleased(QMouseEvent* event);
    // Copy or Move from the drop's menu, on the nodes it remembered if they are still there.
    void runDropCommand(bool (*command)(ReportTree&, TreeNode*, TreeNode*));
    void deleteSelected();

    ReportTree& m_tree;
    Dialogs& m_dialogs;
    QMenu* m_dropMenu;
    QAction* m_copy;
    QAction* m_move;
    QMenu* m_nodeMenu;
    QAction* m_delete;
    QWidget* m_viewport; // the tree's, whose events this sees first
    TreeNode* m_dragSource = nullptr;
    TreeNode* m_dropTarget = nullptr;
};

} // namespace kv
