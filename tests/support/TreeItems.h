#pragma once
// The window's report tree as tests read it: a node found by its place, which follows its entry
// through moves and copies as the view's own indexes do.

#include "document/Document.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeImages.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kv::test {

class TreeItem
{
public:
    TreeItem() = default;
    TreeItem(const ReportTree* tree, const QModelIndex& index) : m_tree(tree), m_index(index) {}

    // Whether the node is (still) in the tree.
    explicit operator bool() const { return m_index.isValid(); }
    // So that tests read a node as they would a pointer to it.
    const TreeItem* operator->() const { return this; }
    // The same node, wherever it went since.
    bool operator==(const TreeItem& other) const { return m_index == other.m_index; }
    operator DocumentNode() const { return m_tree ? m_tree->treeModel().nodeOf(m_index) : DocumentNode{}; }

    // Whether it stands for one report (see standsForReport).
    bool hasReport() const { return standsForReport(*this); }
    bool isFileNode() const { return m_index.isValid() && !m_index.parent().isValid(); }
    QString label() const { return m_index.data().toString(); }
    int imageIndex() const { return m_index.data(IMAGE_INDEX_ROLE).toInt(); }
    QIcon icon() const { return m_index.data(Qt::DecorationRole).value<QIcon>(); }
    QString toolTip(int = 0) const { return m_index.data(Qt::ToolTipRole).toString(); }
    // A file's tooltip without its counts of reports (its last two lines): what opening found.
    QString ownToolTip() const
    {
        QStringList lines = toolTip().split(QLatin1Char('\n'));
        lines.resize(qMax(0, lines.size() - 2));
        return lines.join(QLatin1Char('\n'));
    }
    QBrush foreground(int = 0) const { return m_index.data(Qt::ForegroundRole).value<QBrush>(); }

    int childCount() const { return m_tree ? m_tree->model()->rowCount(m_index) : 0; }
    TreeItem childNode(int row) const { return {m_tree, m_tree->model()->index(row, 0, m_index)}; }
    TreeItem parentNode() const { return {m_tree, m_index.parent()}; }
    TreeItem fileNode() const { return isFileNode() ? *this : parentNode(); }
    int indexOfChild(const TreeItem& child) const
    {
        return child.m_index.parent() == m_index ? child.m_index.row() : -1;
    }

    bool isExpanded() const { return m_tree->isExpanded(m_index); }
    void setExpanded(bool expand) const { const_cast<ReportTree*>(m_tree)->setExpanded(m_index, expand); }
    bool isSelected() const { return m_tree->selectionModel()->isSelected(m_index); }
    QRect rect() const { return m_tree->visualRect(m_index); }

    const ReportEntry* entry() const
    {
        const DocumentNode node = *this;
        return node.entry ? &node.file->entry(*node.entry) : nullptr;
    }
    const MeasurementRecord* record() const { return entry() ? entry()->record : nullptr; }
    std::uint32_t errorLine() const { return entry() ? entry()->errorLine : 0; }
    bool hasUnsavedChanges() const
    {
        const DocumentNode node = *this;
        return node.file && node.file->hasUnsavedChanges();
    }

private:
    const ReportTree* m_tree = nullptr;
    QPersistentModelIndex m_index;
};

inline int fileNodeCount(const ReportTree& tree)
{
    return tree.model()->rowCount();
}

inline TreeItem fileNode(const ReportTree& tree, int row)
{
    return {&tree, tree.model()->index(row, 0)};
}

inline TreeItem selectedNode(const ReportTree& tree)
{
    return {&tree, tree.currentIndex()};
}

inline TreeItem nodeAt(const ReportTree& tree, QPoint pos)
{
    return {&tree, tree.indexAt(pos)};
}

} // namespace kv::test
