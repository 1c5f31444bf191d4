/*
 * Keeps files and their reports as a tree of two levels: file nodes at the top, report nodes
 * holding measurement records below them. Copying and moving go through the target's file node, so
 * that a report lands under a file whichever kind of node was pointed at. A drag carries a token
 * naming this tree, not the node, which is the selected one. What a drop asks for passes through
 * AfterDrag, which holds it back until startDrag has finished.
 */
#include "app/ReportTree.h"

#include "app/Artwork.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>

namespace kv {

namespace {
// Counts the records held by living nodes. SetRecord alone changes it, and as a plain int it needs
// the nodes handled on one thread.
int ownedRecords = 0;

const QString NODE_DRAG_FORMAT = QStringLiteral("application/x-kabview-tree-node");

// Names one tree of one running program.
QByteArray DragToken(const ReportTree* tree)
{
    // Process 4711 with its tree at address 4096 gives "4711 4096"; the process id keeps apart
    // equal addresses in two running programs.
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(reinterpret_cast<quintptr>(tree));
}
} // namespace

TreeNode::TreeNode(const QString& text, std::unique_ptr<MeasurementRecord> record) : QTreeWidgetItem(Type)
{
    setText(0, text);
    SetImageIndex(IMAGE_PLAIN);
    SetRecord(std::move(record));
}

TreeNode::~TreeNode()
{
    // Goes through SetRecord, so that a node deleted with its record still lowers the count.
    SetRecord(nullptr);
}

void TreeNode::SetRecord(std::unique_ptr<MeasurementRecord> record)
{
    // Counted before record_ is overwritten: a first record gives 1 - 0 = +1, a replacement 1 - 1
    // = 0, a removal 0 - 1 = -1.
    ownedRecords += (record ? 1 : 0) - (record_ ? 1 : 0);
    record_ = std::move(record);
}

TreeNode* TreeNode::FileNode()
{
    return IsFileNode() ? this : Parent();
}

void TreeNode::SetImageIndex(int index)
{
    setData(0, ImageIndexRole, index);
    setIcon(0, TreeIcon(index));
}

int TreeNode::OwnedRecordCount()
{
    return ownedRecords;
}

TreeNode* AsNode(QTreeWidgetItem* item)
{
    // The type is compared first because the cast itself checks nothing; a null or foreign item
    // gives null.
    return item && item->type() == TreeNode::Type ? static_cast<TreeNode*>(item) : nullptr;
}

ReportTree::ReportTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView"));
    setColumnCount(1);
    header()->hide();
    setIndentation(19);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    // The selected node is the current one; keep it marked also when Qt moves the current node
    // after a removal.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current && !current->isSelected())
            current->setSelected(true);
    });
}

TreeNode* ReportTree::AddFileNode(const QString& text, const QString& toolTip)
{
    auto* node = new TreeNode(text);
    node->setToolTip(0, toolTip);
    addTopLevelItem(node);
    return node;
}

TreeNode* ReportTree::AddReportNode(TreeNode* file, const QString& text,
                                    std::unique_ptr<MeasurementRecord> record)
{
    auto* node = new TreeNode(text, std::move(record));
    file->addChild(node);
    return node;
}

void ReportTree::AddReportNodes(TreeNode* file,
                                std::vector<std::pair<QString, std::unique_ptr<MeasurementRecord>>> reports)
{
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(qsizetype(reports.size()));
    for (auto& [text, record] : reports)
        nodes.append(new TreeNode(text, std::move(record)));
    // Added as one list, so that the tree takes the rows in one insertion instead of one per
    // report.
    file->addChildren(nodes);
}

TreeNode* ReportTree::AddCopy(TreeNode* target, const QString& text,
                              std::unique_ptr<MeasurementRecord> record)
{
    return AddReportNode(target->FileNode(), text, std::move(record));
}

void ReportTree::MoveNode(TreeNode* node, TreeNode* target)
{
    TreeNode* file = target->FileNode();
    if (node == file || node->IsFileNode())
        return; // only report nodes move; a file node's reports are moved one by one
    // Taken out first, since Qt's addChild ignores an item that still has a parent. The node goes
    // to the end, even when the target lies in its own file.
    node->parent()->removeChild(node);
    file->addChild(node);
}

void ReportTree::RemoveNode(TreeNode* node)
{
    // Out of the tree while still whole: taking out the selected node selects another one, and showing
    // that one may read this node's siblings, this node among them.
    if (QTreeWidgetItem* parent = node->parent())
        parent->removeChild(node);
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
    // Deleting a file node also deletes the report nodes below it.
    delete node;
}

void ReportTree::Empty()
{
    clear();
}

void ReportTree::SetSelectedNode(TreeNode* node)
{
    setCurrentItem(node);
}

// A valid row replaces the selection whatever the event was, so Ctrl or Shift can't add or clear
// one. An invalid index, as for a press on empty space, leaves the selection as it is.
QItemSelectionModel::SelectionFlags ReportTree::selectionCommand(const QModelIndex& index,
                                                                 const QEvent*) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

QMimeData* ReportTree::NodeDragData() const
{
    auto* mime = new QMimeData;
    mime->setData(NODE_DRAG_FORMAT, DragToken(this));
    return mime;
}

bool ReportTree::IsNodeDrag(const QMimeData* mime) const
{
    return mime && mime->hasFormat(NODE_DRAG_FORMAT) && mime->data(NODE_DRAG_FORMAT) == DragToken(this);
}

void ReportTree::AfterDrag(std::function<void()> action)
{
    if (dragging_)
        afterDrag_.push_back(std::move(action));
    else
        action();
}

void ReportTree::startDrag(Qt::DropActions)
{
    // The left button drags the selected node; the drop's own answer is never acted on here.
    if (!SelectedNode() || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(NodeDragData());
    // exec runs an event loop in which this tree may be deleted; the guarded pointer tells whether
    // its members may still be touched.
    const QPointer<ReportTree> self(this);
    dragging_ = true;
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (!self)
        return;
    // Cleared before the actions run, so that an action calling AfterDrag again has its work done
    // at once instead of queued.
    dragging_ = false;
    // What the drop asked for runs once the drag has let go of the pointer (a menu needs it).
    for (auto& action : std::exchange(afterDrag_, {}))
        action();
}

void ReportTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsNodeDrag(event->mimeData()) || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReportTree::dragMoveEvent(QDragMoveEvent* event)
{
    const int margin = autoScrollMargin();
    // Qt's own handler is not called, so scrolling near the edge is started here. With a margin of
    // 16, a viewport 200 wide scrolls for x below 16 or above 183.
    const QRect inner = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    if (hasAutoScroll() && !inner.contains(event->position().toPoint()))
        startAutoScroll();
}

void ReportTree::dropEvent(QDropEvent*)
{
    stopAutoScroll();
}

} // namespace kv
