#include "app/ReportTree.h"

#include "app/Artwork.h"

#include <QHeaderView>

namespace kv {

namespace {
int ownedRecords = 0;
} // namespace

TreeNode::TreeNode(const QString& text, std::unique_ptr<MeasurementRecord> record) : QTreeWidgetItem(Type)
{
    setText(0, text);
    SetImageIndex(IMAGE_PLAIN);
    SetRecord(std::move(record));
}

TreeNode::~TreeNode()
{
    SetRecord(nullptr);
}

void TreeNode::SetRecord(std::unique_ptr<MeasurementRecord> record)
{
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
    node->parent()->removeChild(node);
    file->addChild(node);
}

void ReportTree::RemoveNode(TreeNode* node)
{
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

QItemSelectionModel::SelectionFlags ReportTree::selectionCommand(const QModelIndex& index,
                                                                 const QEvent*) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

} // namespace kv
