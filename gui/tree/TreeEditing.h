#pragma once
// Tree editing, as the user does it: a report or file dragged onto another file opens the Copy/Move
// menu, a right click the Delete menu, the Delete key deletes the selected node; files dragged from
// the file manager onto the tree open as a drop on the window does. Every edit goes into the session's
// history, and the tree keeps its selection and expansion through each step of it.

#include "document/Document.h"
#include "session/EditHistory.h"
#include "texts/TextTables.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QStringList>

#include <unordered_map>

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace kv {

class Dialogs;
class ReportTree;

class TreeEditing : public QObject, private EditHistoryObserver
{
    Q_OBJECT
public:
    // Edits `tree` through `history`, which must outlive it, and follows every step of `history` in
    // the tree; the pop-up menus "treeDropMenu" (with "actionCopy" and "actionMove") and
    // "treeNodeMenu" (with "actionDelete", whose Delete key works in the tree) belong to `window` and
    // run through `dialogs`.
    TreeEditing(ReportTree& tree, EditHistory& history, Dialogs& dialogs, QWidget& window);
    ~TreeEditing() override;

    // The menus' captions in `language`.
    void retranslate(Language language);
    // Adds `action` to the pop-up menu of a node, after Delete.
    void addNodeMenuItem(QAction* action);

    // How many records the remembered edits hold out of the document's files. Read-only, for tests.
    int recordsHeld() const;

    // The nodes the last drop remembered for Copy and Move: the node dragged and the node it was
    // dropped on; none once a command ran, or when the node is gone. Read-only, for tests.
    DocumentNode dragSource() const;
    DocumentNode dropTarget() const;

signals:
    // Files were dropped onto the tree: they are to be opened.
    void filesDropped(const QStringList& paths);
    // An edit other than a copy or move was done, or an edit was undone or redone, taking nodes out
    // of the tree or putting them back: the selection (which may have moved on) is to be shown again.
    void treeRestructured();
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
    // The drop's nodes are let go of: the document is about to be emptied.
    void forgetDrop();

    // Every edit but a delete keeps the selection where it was, on the node it was on, and shows
    // nothing anew while it steps; undoing a delete puts the node back as it was, expanded or not,
    // and selects it. Then the window is told what the step restructured.
    void aboutToStep(const DocumentEdit& edit, EditStep step) override;
    void stepped(const DocumentEdit& edit, EditStep step) override;
    void cleared() override { m_deletedExpanded.clear(); }

    ReportTree& m_tree;
    EditHistory& m_history;
    Dialogs& m_dialogs;
    bool m_treeWasQuiet = false; // whether the tree's signals were blocked before the step running
    // Whether each file a delete done took out was expanded, for when it comes back.
    std::unordered_map<const DocumentEdit*, bool> m_deletedExpanded;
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
