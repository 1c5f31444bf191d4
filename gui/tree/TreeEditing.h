#pragma once
// Tree editing, as the user does it: a report or file dragged onto another file opens the Copy/Move
// menu, a right click the Delete menu, the Delete key deletes the selected node; files dragged from
// the file manager onto the tree open as a drop on the window does. Every edit can be undone and
// redone, until the tree is emptied.

#include "document/Document.h"
#include "texts/TextTables.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QStringList>

#include <memory>

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMouseEvent;
class QUndoStack;
class QWidget;

namespace kv {

class Dialogs;
class ReportTree;
class DocumentEdit;
class TreeCommand;

class TreeEditing : public QObject
{
    Q_OBJECT
public:
    // Edits `tree`; the pop-up menus "treeDropMenu" (with "actionCopy" and "actionMove") and
    // "treeNodeMenu" (with "actionDelete", whose Delete key works in the tree) belong to `window` and
    // run through `dialogs`.
    TreeEditing(ReportTree& tree, Dialogs& dialogs, QWidget& window);

    // The menus' captions in `language`.
    void retranslate(Language language);
    // Adds `action` to the pop-up menu of a node, after Delete.
    void addNodeMenuItem(QAction* action);

    // Runs `edit` of the tree's document as the next edit of the history.
    void run(std::unique_ptr<DocumentEdit> edit);

    // Undoes the last edit not undone, or redoes the last one undone; nothing when there is none.
    void undo();
    void redo();
    // Whether there is an edit to undo, or to redo.
    bool canUndo() const;
    bool canRedo() const;
    // The Undo and Redo items' captions in `language`: "Undo move of №3 to b.txt", or the bare
    // "Undo" and "Redo" when there is nothing to undo or redo.
    QString undoText(Language language) const;
    QString redoText(Language language) const;

    // How many records the remembered edits hold out of the document's files. Read-only, for tests.
    int recordsHeld() const;
    // Forgets every edit: the document is about to be emptied.
    void forget();

    // The nodes the last drop remembered for Copy and Move: the node dragged and the node it was
    // dropped on; none once a command ran, or when the node is gone. Read-only, for tests.
    DocumentNode dragSource() const;
    DocumentNode dropTarget() const;

signals:
    // Files were dropped onto the tree: they are to be opened.
    void filesDropped(const QStringList& paths);
    // Delete, Undo or Redo took nodes out of the tree or put them back: the selection (which may
    // have moved on) is to be shown again.
    void treeRestructured();
    // An edit was done, undone or redone, or the edits were forgotten: Undo and Redo change.
    void historyChanged();
    // A change of reports' details (labels, test times) was done, undone or redone.
    void detailsChanged();

protected:
    // Sees the tree's drags, drops and mouse releases before the tree does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragOver(QDragMoveEvent* event);
    void drop(QDropEvent* event);
    void mouseReleased(QMouseEvent* event);
    // Copy or Move from the drop's menu, on the nodes it remembered if they are still there and the
    // drop would be taken.
    void runDropCommand(bool copy);
    void deleteSelected();
    // The edit Undo would undo (`offset` 0) or Redo would redo (1); none when there is none.
    const TreeCommand* commandAt(int offset) const;

    ReportTree& m_tree;
    Dialogs& m_dialogs;
    QUndoStack* m_history;
    QMenu* m_dropMenu;
    QAction* m_copy;
    QAction* m_move;
    QMenu* m_nodeMenu;
    QAction* m_delete;
    QWidget* m_viewport; // the tree's, whose events this sees first
    QPersistentModelIndex m_dragSource;
    QPersistentModelIndex m_dropTarget;
};

} // namespace kv
