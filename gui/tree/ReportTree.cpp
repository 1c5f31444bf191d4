#include "gui/tree/ReportTree.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>

#include <utility>

namespace kv {

namespace {
int ownedRecords = 0;

const QString NODE_DRAG_FORMAT = QStringLiteral("application/x-kabview-tree-node");

// Names one tree of one running program.
QByteArray dragToken(const ReportTree* tree)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(reinterpret_cast<quintptr>(tree));
}
} // namespace

TreeNode::TreeNode(const QString& text) : QTreeWidgetItem(Type)
{
    setText(0, text);
}

TreeNode::TreeNode(const ReportEntry& entry)
    : QTreeWidgetItem(Type), m_errorLine(entry.errorLine), m_number(entry.number), m_error(entry.isError())
{
    if (entry.record)
        setRecord(std::make_unique<MeasurementRecord>(*entry.record));
}

TreeNode::~TreeNode()
{
    setRecord(nullptr);
}

void TreeNode::setRecord(std::unique_ptr<MeasurementRecord> record)
{
    ownedRecords += (record ? 1 : 0) - (m_record ? 1 : 0);
    m_record = std::move(record);
    m_judgedStandard = nullptr;
}

void TreeNode::setJudgedWith(const Evaluation& evaluation)
{
    m_judgedStandard = evaluation.standard;
    m_judgedPairs4 = evaluation.pairs4;
}

TreeNode* TreeNode::fileNode()
{
    return isFileNode() ? this : parentNode();
}

TreeNode* TreeNode::copy() const
{
    auto* node = m_number != 0 ? new TreeNode(m_error ? ReportEntry::failed(m_number, m_errorLine)
                                                      : ReportEntry::good(m_number, nullptr))
                               : new TreeNode(label());
    node->m_errorLine = m_errorLine;
    node->setRecord(m_record ? std::make_unique<MeasurementRecord>(*m_record) : nullptr);
    node->m_judgedStandard = m_judgedStandard;
    node->m_judgedPairs4 = m_judgedPairs4;
    return node;
}

std::uint64_t TreeNode::editState() const
{
    return QTreeWidgetItem::data(0, EDIT_STATE_ROLE).toULongLong();
}

void TreeNode::setEditState(std::uint64_t state)
{
    setData(0, EDIT_STATE_ROLE, QVariant::fromValue(state));
}

bool TreeNode::hasUnsavedChanges() const
{
    return editState() != QTreeWidgetItem::data(0, SAVED_STATE_ROLE).toULongLong();
}

void TreeNode::markSaved()
{
    setData(0, SAVED_STATE_ROLE, QVariant::fromValue(editState()));
}

void TreeNode::setImageIndex(int index)
{
    setData(0, IMAGE_INDEX_ROLE, index);
}

QVariant TreeNode::data(int column, int role) const
{
    if (column == 0) {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && m_number != 0)
            return QString::fromStdString(reportEntryText(m_number, m_error));
        if (role == Qt::DecorationRole)
            return treeIcon(m_image);
        if (role == IMAGE_INDEX_ROLE)
            return int(m_image);
        if (role == Qt::ForegroundRole || role == Qt::ToolTipRole)
            if (const auto* tree = qobject_cast<const ReportTree*>(treeWidget()))
                if (QVariant mark = tree->markOf(*this, role); mark.isValid())
                    return mark;
    }
    return QTreeWidgetItem::data(column, role);
}

void TreeNode::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && role == IMAGE_INDEX_ROLE) {
        m_image = std::uint8_t(value.toInt() == IMAGE_CHANGED ? IMAGE_CHANGED : IMAGE_PLAIN);
        emitDataChanged();
        return;
    }
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        m_number = 0;
    QTreeWidgetItem::setData(column, role, value);
}

int TreeNode::ownedRecordCount()
{
    return ownedRecords;
}

TreeNode* asNode(QTreeWidgetItem* item)
{
    return item && item->type() == TreeNode::Type ? static_cast<TreeNode*>(item) : nullptr;
}

ReportTree::ReportTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("reportTree"));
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
    connect(this, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* current) {
        if (current && !current->isSelected())
            current->setSelected(true);
    });
}

TreeNode* ReportTree::addFileNode(const QString& text, const QString& toolTip)
{
    auto* node = new TreeNode(text);
    node->setToolTip(0, toolTip);
    addTopLevelItem(node);
    return node;
}

void ReportTree::addReportNodes(TreeNode* file, const std::vector<ReportEntry>& entries)
{
    QList<QTreeWidgetItem*> nodes;
    try {
        nodes.reserve(qsizetype(entries.size()));
        for (const ReportEntry& entry : entries)
            nodes.append(new TreeNode(entry));
    } catch (...) {
        qDeleteAll(nodes); // the file gets none of them
        throw;
    }
    file->addChildren(nodes);
}

std::unique_ptr<TreeNode> ReportTree::takeNode(TreeNode* node)
{
    // Out of the tree whole: taking out the selected node selects another one, and showing that one
    // may read this node's siblings, this node among them.
    if (QTreeWidgetItem* parent = node->parent()) {
        parent->removeChild(node);
    } else {
        const int index = indexOfTopLevelItem(node);
        if (index < 0)
            return nullptr;
        takeTopLevelItem(index);
    }
    return std::unique_ptr<TreeNode>(node);
}

void ReportTree::insertNode(std::unique_ptr<TreeNode> node, TreeNode* file, int index)
{
    const int count = file ? file->childCount() : topLevelItemCount();
    if (index < 0 || index > count)
        index = count;
    if (file)
        file->insertChild(index, node.release());
    else
        insertTopLevelItem(index, node.release());
}

void ReportTree::empty()
{
    emit aboutToEmpty();
    clear();
}

void ReportTree::setSelectedNode(TreeNode* node)
{
    setCurrentItem(node);
}

bool ReportTree::contains(const TreeNode* node) const
{
    if (!node)
        return false;
    for (int i = 0; i < fileNodeCount(); ++i) {
        const TreeNode* file = fileNode(i);
        if (file == node)
            return true;
        for (int j = 0; j < file->childCount(); ++j)
            if (file->childNode(j) == node)
                return true;
    }
    return false;
}

void ReportTree::expandFiles(bool expand)
{
    for (int i = 0; i < fileNodeCount(); ++i)
        fileNode(i)->setExpanded(expand);
}

QItemSelectionModel::SelectionFlags ReportTree::selectionCommand(const QModelIndex& index,
                                                                 const QEvent*) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void ReportTree::setMarks(NodeMarks marks)
{
    m_marks = std::move(marks);
    refreshMarks();
}

QVariant ReportTree::markOf(const TreeNode& node, int role) const
{
    return m_marks ? m_marks(node, role) : QVariant();
}

void ReportTree::refreshMarks()
{
    viewport()->update();
}

QMimeData* ReportTree::nodeDragData() const
{
    auto* mime = new QMimeData;
    mime->setData(NODE_DRAG_FORMAT, dragToken(this));
    return mime;
}

bool ReportTree::isNodeDrag(const QMimeData* mime) const
{
    return mime && mime->hasFormat(NODE_DRAG_FORMAT) && mime->data(NODE_DRAG_FORMAT) == dragToken(this);
}

void ReportTree::afterDrag(std::function<void()> action)
{
    if (m_dragging)
        m_afterDrag.push_back(std::move(action));
    else
        action();
}

void ReportTree::startDrag(Qt::DropActions)
{
    // The left button drags the selected node; the drop's own answer is never acted on here.
    if (!selectedNode() || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(nodeDragData());
    const QPointer<ReportTree> self(this);
    m_dragging = true;
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (!self)
        return;
    m_dragging = false;
    // What the drop asked for runs once the drag has let go of the pointer (a menu needs it).
    for (auto& action : std::exchange(m_afterDrag, {}))
        action();
}

void ReportTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (isNodeDrag(event->mimeData()) || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReportTree::dragMoveEvent(QDragMoveEvent* event)
{
    const int margin = autoScrollMargin();
    const QRect inner = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    if (hasAutoScroll() && !inner.contains(event->position().toPoint()))
        startAutoScroll();
}

void ReportTree::dropEvent(QDropEvent*)
{
    stopAutoScroll();
}

} // namespace kv
