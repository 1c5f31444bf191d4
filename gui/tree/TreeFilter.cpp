#include "gui/tree/TreeFilter.h"

#include "gui/tree/ReportTree.h"
#include "present/DataText.h"

namespace kv {

TreeFilter::TreeFilter(ReportTree& tree) : QObject(&tree), m_tree(tree)
{
    setObjectName(QStringLiteral("treeFilter"));
    m_again.setSingleShot(true);
    m_again.setInterval(0);
    connect(&m_again, &QTimer::timeout, this, &TreeFilter::apply);
    const ReportTreeModel* model = &tree.treeModel();
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &TreeFilter::applySoon);
    connect(model, &QAbstractItemModel::rowsMoved, this, &TreeFilter::applySoon);
    connect(model, &QAbstractItemModel::modelReset, this, &TreeFilter::applySoon);
    connect(model, &QAbstractItemModel::dataChanged, this, &TreeFilter::applySoon);
}

void TreeFilter::setText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    apply();
}

void TreeFilter::applySoon()
{
    if (!m_text.isEmpty() || m_wasFiltered)
        m_again.start();
}

bool TreeFilter::isListed(int fileRow, int row) const
{
    const QModelIndex file = m_tree.model()->index(fileRow, 0);
    return !m_tree.isRowHidden(fileRow, {}) && !m_tree.isRowHidden(row, file);
}

void TreeFilter::apply()
{
    m_again.stop();
    ReportTreeModel& model = m_tree.treeModel();
    const Document& document = model.document();
    // A search goes through every entry, listed or not yet.
    if (!m_text.isEmpty())
        model.revealAll();
    m_again.stop(); // what revealing listed is searched now
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        const QModelIndex parent = model.index(int(f), 0);
        bool any = m_text.isEmpty();
        const auto rows = std::size_t(model.rowCount(parent));
        for (std::size_t r = 0; r < rows; ++r) {
            bool found = m_text.isEmpty();
            if (!found) {
                // The label and the number as listed, then the device.
                const ReportEntry& entry = file.entry(r);
                found =
                    model.index(int(r), 0, parent).data().toString().contains(m_text, Qt::CaseInsensitive) ||
                    (entry.record && QString::fromStdString(deviceNumberText(*entry.record))
                                         .contains(m_text, Qt::CaseInsensitive));
            }
            if (m_tree.isRowHidden(int(r), parent) == found)
                m_tree.setRowHidden(int(r), parent, !found);
            any = any || found;
        }
        if (m_tree.isRowHidden(int(f), {}) == any)
            m_tree.setRowHidden(int(f), {}, !any);
        // What was found is in sight.
        if (!m_text.isEmpty() && any)
            m_tree.setExpanded(parent, true);
    }
    m_wasFiltered = !m_text.isEmpty();
}

} // namespace kv
