#pragma once
// The report tree as the window shows it: a view of the document's files and their entries.

#include "document/Document.h"
#include "gui/tree/ReportTreeModel.h"

#include <QTimer>
#include <QTreeView>

#include <functional>
#include <vector>

class QMimeData;

namespace kv {

// The tree (objectName "reportTree"). It never moves or copies reports by itself: tree editing decides
// what a drag does.
class ReportTree : public QTreeView
{
    Q_OBJECT
public:
    // An empty tree over `document`: one column without header, nodes 19 pixels indented; Ctrl and
    // Shift with a click or the arrows select several nodes, the current one being the node shown.
    explicit ReportTree(Document& document, QWidget* parent = nullptr);

    const Document& document() const { return m_model->document(); }
    Document& document() { return m_model->document(); }
    ReportTreeModel& treeModel() const { return *m_model; }

    // The node selected (the current one, which the pages show), none (no file) or one, and selecting
    // it alone (none clears the selection).
    DocumentNode selectedNode() const { return m_model->nodeOf(currentIndex()); }
    void setSelectedNode(const DocumentNode& node);
    // Every node selected, in the order the tree lists them; the current node when none is.
    std::vector<DocumentNode> selectedNodes() const;
    // The first file; none when there is none.
    DocumentNode topNode() const;
    // The node under `pos` (viewport coordinates); none over empty space.
    DocumentNode nodeAt(QPoint pos) const { return m_model->nodeOf(indexAt(pos)); }
    // Expands or collapses every file, one level; or one file.
    void expandFiles(bool expand);
    void setFileExpanded(const DocumentFile& file, bool expand);
    bool isFileExpanded(const DocumentFile& file) const;
    // The first report after `from` (`forward`) or before it, in the order the tree lists them, for
    // which `wanted` holds; none when there is none. From no node (or one gone) the search starts at
    // the top or, backwards, at the bottom; from a file, before its first report.
    DocumentNode nextReport(const DocumentNode& from, bool forward,
                            const std::function<bool(const DocumentNode&)>& wanted) const;

    // The marks every node shows from now on; none for no marks.
    void setMarks(NodeMarks marks);
    // Paints the nodes again after what the marks depend on (standard, pair count, language) changed.
    void refreshMarks();

    // Dragging a node: the data its drag carries, and whether a drag's data comes from this tree
    // (a drag from another window or program never does).
    QMimeData* nodeDragData() const;
    bool isNodeDrag(const QMimeData* mime) const;
    // Runs `action` when the node drag in progress has ended, or at once when none is.
    void afterDrag(std::function<void()> action);

signals:
    // Another node became the selected one (none: no file is left).
    void selectedNodeChanged();

protected:
    // A click beside the nodes keeps the selection; on a node, a click selects it alone, with Ctrl
    // adds or takes it back, with Shift selects the nodes from the current one to it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    // A removed current node hands over to the node after it, else the one before it, else its
    // file, as the single selection always did (Qt's several-node selection would go up).
    void rowsAboutToBeRemoved(const QModelIndex& under, int first, int last) override;
    // The tree never moves or copies nodes by itself: the window decides whether a drop is taken and
    // what it does (the handlers see these events first); the view only scrolls along.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // End (and Ctrl+End) goes to the last report, listing the entries of its file before it unless
    // they are too many to lay out without a pause; then to the last one listed.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // Lists the next entries of each file whose last listed entry is in sight, soon.
    void listMoreInSight();

    ReportTreeModel* m_model;
    bool m_dragging = false;
    QTimer m_listMore;
    std::vector<std::function<void()>> m_afterDrag;
};

} // namespace kv
