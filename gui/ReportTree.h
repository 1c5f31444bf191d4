#pragma once
// The report tree: file nodes at the top level, report nodes under them. A report node owns its
// measurement record; the record goes with the node, whatever removes it.

#include "gui/TreeImages.h"
#include "model/MeasurementRecord.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QMimeData;

namespace kv {

// Item data role holding a node's image index (the selected-image index is always the same).
constexpr int IMAGE_INDEX_ROLE = Qt::UserRole + 1;

class TreeNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    // A node showing `text` with image 0, owning `record` (none for a file node).
    explicit TreeNode(const QString& text, std::unique_ptr<MeasurementRecord> record = {});
    ~TreeNode() override;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // The node's record; none for file nodes and for error entries read without data.
    MeasurementRecord* record() const { return m_record.get(); }
    // Releases the record the node owns and takes `record` over.
    void setRecord(std::unique_ptr<MeasurementRecord> record);

    // File nodes are the top level; report nodes lie under them.
    bool isFileNode() const { return parent() == nullptr; }
    // The file node itself, or a report node's parent.
    TreeNode* fileNode();
    // A report node's file node; none for a file node.
    TreeNode* parentNode() const { return static_cast<TreeNode*>(parent()); }
    // A file node's report node at `index`, from 0.
    TreeNode* childNode(int index) const { return static_cast<TreeNode*>(child(index)); }
    // The text the node shows: the file's name, or "№" and the report's ordinal.
    QString label() const { return text(0); }

    // IMAGE_PLAIN or IMAGE_CHANGED, and showing the image of that index.
    int imageIndex() const { return data(0, IMAGE_INDEX_ROLE).toInt(); }
    void setImageIndex(int index);

    // Records owned by all nodes alive, to check that removal releases each one exactly once.
    static int ownedRecordCount();

private:
    std::unique_ptr<MeasurementRecord> m_record;
};

// A node of the tree, or null when `item` is none or not one of ours.
TreeNode* asNode(QTreeWidgetItem* item);

// The tree as the window shows it (objectName "reportTree"). It never moves or copies nodes by
// itself: tree editing decides what a drag does.
class ReportTree : public QTreeWidget
{
    Q_OBJECT
public:
    // An empty tree: one column without header, single selection, nodes 19 pixels indented.
    explicit ReportTree(QWidget* parent = nullptr);

    // Appends a file node with no record and image 0; `toolTip` says why a file was not read.
    TreeNode* addFileNode(const QString& text, const QString& toolTip = {});
    // Appends a report node under `file`; the node owns `record` from now on.
    TreeNode* addReportNode(TreeNode* file, const QString& text, std::unique_ptr<MeasurementRecord> record);
    // Appends many report nodes under `file` at once.
    void addReportNodes(TreeNode* file,
                        std::vector<std::pair<QString, std::unique_ptr<MeasurementRecord>>> reports);
    // Appends a node with `text` and `record` at the end of the file of `target` (a file node, or the
    // parent of a report node).
    TreeNode* addCopy(TreeNode* target, const QString& text, std::unique_ptr<MeasurementRecord> record = {});
    // Moves `node` with its record to the end of the file of `target`.
    void moveNode(TreeNode* node, TreeNode* target);
    // Removes `node` with its children; every record they own is released.
    void removeNode(TreeNode* node);
    // Removes every node.
    void empty();

    // The file node at `index` (from 0), how many there are, and the first one (none when empty).
    TreeNode* fileNode(int index) const { return asNode(topLevelItem(index)); }
    int fileNodeCount() const { return topLevelItemCount(); }
    TreeNode* topNode() const { return fileNode(0); }

    // The node selected, none or one, and selecting another (none clears the selection).
    TreeNode* selectedNode() const { return asNode(currentItem()); }
    void setSelectedNode(TreeNode* node);
    // The node under `pos` (viewport coordinates); null over empty space.
    TreeNode* nodeAt(QPoint pos) const { return asNode(itemAt(pos)); }
    // Whether `node`, which may have been removed since it was remembered, is still in the tree.
    bool contains(const TreeNode* node) const;
    // Expands or collapses every file node, one level.
    void expandFiles(bool expand);

    // Dragging a node: the data its drag carries, and whether a drag's data comes from this tree
    // (a drag from another window or program never does).
    QMimeData* nodeDragData() const;
    bool isNodeDrag(const QMimeData* mime) const;
    // Runs `action` when the node drag in progress has ended, or at once when none is.
    void afterDrag(std::function<void()> action);

protected:
    // A click never leaves the tree without selection; a click beside the nodes keeps it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    // The tree never moves or copies nodes by itself: the window decides whether a drop is taken and
    // what it does (the handlers see these events first); the view only scrolls along.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool m_dragging = false;
    std::vector<std::function<void()>> m_afterDrag;
};

} // namespace kv
