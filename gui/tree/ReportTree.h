#pragma once
// The report tree: file nodes at the top level, report nodes under them. A report node owns its
// measurement record; the record goes with the node, whatever removes it.

#include "files/ReportEntry.h"
#include "gui/tree/TreeImages.h"
#include "model/Evaluation.h"
#include "model/MeasurementRecord.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;

namespace kv {

// Item data role holding a node's image index (the selected-image index is always the same).
constexpr int IMAGE_INDEX_ROLE = Qt::UserRole + 1;
// Item data role of a file node holding what opening found (a FileStatus).
constexpr int FILE_STATUS_ROLE = Qt::UserRole + 2;
// Item data roles of a file node holding its edit state and the edit state it was saved in.
constexpr int EDIT_STATE_ROLE = Qt::UserRole + 3;
constexpr int SAVED_STATE_ROLE = Qt::UserRole + 4;
// Item data role of a file node holding the path it was opened from or last saved to.
constexpr int FILE_PATH_ROLE = Qt::UserRole + 5;

// A node of the report tree. A report node keeps its ordinal and error mark, not its text, and
// gives its text, image and image index through data(): a file of millions of entries costs as
// little as a node can.
class TreeNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    // A file node showing `text` with image 0.
    explicit TreeNode(const QString& text);
    // A report node for what the reader found, with image 0 and a copy of the entry's record.
    explicit TreeNode(const ReportEntry& entry);
    ~TreeNode() override;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // A new report node with the text and error line of this one and a record of its own equal in
    // every field (none when this one has none); image 0, in no tree yet.
    TreeNode* copy() const;

    // The node's record; none for file nodes and error entries.
    MeasurementRecord* record() const { return m_record.get(); }
    // An error entry's line, near which reading failed; 0 for every other node.
    std::uint32_t errorLine() const { return m_errorLine; }
    // Whether the node stands for one report: a good record, or an error entry with its line. A file
    // node, and the error entry that a binary record left without a line, stand for the reports
    // under them.
    bool hasReport() const { return m_record || m_errorLine != 0; }
    // Lets go of the record the node owns and takes `record` over, not yet judged.
    void setRecord(std::unique_ptr<MeasurementRecord> record);
    // Whether the record's verdicts are those of `evaluation`, and noting that they are now.
    bool isJudgedWith(const Evaluation& evaluation) const
    {
        return m_judgedStandard == evaluation.standard && m_judgedPairs4 == evaluation.pairs4;
    }
    void setJudgedWith(const Evaluation& evaluation);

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

    // The tooltip the node was given itself (why its file was not read), without the marks.
    QString ownToolTip() const { return QTreeWidgetItem::data(0, Qt::ToolTipRole).toString(); }

    // A file node's edit state: 0 as loaded; each edit of its reports gives it a state of its own,
    // which undoing that edit takes back.
    std::uint64_t editState() const;
    void setEditState(std::uint64_t state);
    // Whether a file node's reports were changed by tree editing since it was loaded or last saved.
    bool hasUnsavedChanges() const;
    // A file node's reports are saved as they stand now.
    void markSaved();

    // IMAGE_PLAIN or IMAGE_CHANGED, and showing the image of that index.
    int imageIndex() const { return m_image; }
    void setImageIndex(int index);

    // The text of a report node, its image and IMAGE_INDEX_ROLE from the node's own fields; its
    // colour and tooltip from the tree's marks where they give one; every other role as any item
    // keeps it.
    QVariant data(int column, int role) const override;
    // A text set on a report node replaces the one made from its ordinal.
    void setData(int column, int role, const QVariant& value) override;

    // Records owned by all nodes alive, to check that removal releases each one exactly once.
    static int ownedRecordCount();

private:
    // Owned by this node alone; its values are shared with its copies until one is written.
    std::unique_ptr<MeasurementRecord> m_record;
    const CablingStandard* m_judgedStandard = nullptr; // none: the verdicts' evaluation is unknown
    bool m_judgedPairs4 = false;
    std::uint32_t m_errorLine = 0;
    std::uint32_t m_number = 0; // a report node's ordinal, its text with m_error; 0 when given a text
    bool m_error = false;
    std::uint8_t m_image = IMAGE_PLAIN;
};

// A node of the tree, or null when `item` is none or not one of ours.
TreeNode* asNode(QTreeWidgetItem* item);

// What a node shows besides its text and image, by role (Qt::ForegroundRole, Qt::ToolTipRole): asked
// for whenever the node is painted or hovered, so that it follows the current standard at once
// without judging every report in advance. An invalid value leaves the node's own data.
using NodeMarks = std::function<QVariant(const TreeNode& node, int role)>;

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
    // Appends a report node for each entry under `file` at once, each with a copy of its record.
    // Out of memory (std::bad_alloc), the file gets none of them.
    void addReportNodes(TreeNode* file, const std::vector<ReportEntry>& entries);
    // Takes `node` out of the tree whole, with its children, and gives it to the caller; none when
    // it is in no tree.
    std::unique_ptr<TreeNode> takeNode(TreeNode* node);
    // Puts `node`, which is in no tree, at `index` (-1: the end) among the file nodes when `file` is
    // none, else among the reports of `file`; the tree owns it from now on.
    void insertNode(std::unique_ptr<TreeNode> node, TreeNode* file, int index = -1);
    // Removes every node; aboutToEmpty comes first.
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

    // The marks every node shows from now on; none for no marks.
    void setMarks(NodeMarks marks);
    // The marks of `node` for `role`; invalid without marks.
    QVariant markOf(const TreeNode& node, int role) const;
    // Paints the nodes again after what the marks depend on (standard, pair count, language) changed.
    void refreshMarks();

    // Dragging a node: the data its drag carries, and whether a drag's data comes from this tree
    // (a drag from another window or program never does).
    QMimeData* nodeDragData() const;
    bool isNodeDrag(const QMimeData* mime) const;
    // Runs `action` when the node drag in progress has ended, or at once when none is.
    void afterDrag(std::function<void()> action);

signals:
    // Every node is about to be removed.
    void aboutToEmpty();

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
    NodeMarks m_marks;
    bool m_dragging = false;
    std::vector<std::function<void()>> m_afterDrag;
};

} // namespace kv
