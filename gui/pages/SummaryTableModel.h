#pragma once
// The summary table as an item model: one row per report, one column per SummaryColumn, sorted by a
// column with its keys made once for each row; and the proxy that keeps the reports that did not
// match and those a search finds.

#include "present/Summary.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringMatcher>

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class SummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // What a column sorts by: numbers as numbers, texts as texts; invalid where a row has no value,
    // which sorts after every value.
    static constexpr int SORT_ROLE = Qt::UserRole;
    // The row's ReportVerdict as an int.
    static constexpr int VERDICT_ROLE = Qt::UserRole + 1;
    // Every SummaryColumn, the label last (the page shows it first, with a job only).
    static constexpr int TABLE_COLUMN_COUNT = SUMMARY_COLUMN_COUNT + 1;

    // An empty table with English column titles.
    explicit SummaryTableModel(QObject* parent = nullptr);

    // The rows shown from now on, sorted as the rows before them.
    void setRows(std::vector<SummaryRow> rows);
    // The rows in their own order, whatever the sort.
    const std::vector<SummaryRow>& rows() const { return m_rows; }
    // Which of rows() the table's `row` shows.
    std::size_t rowAt(int row) const
    {
        return m_order.empty() ? std::size_t(row) : m_order[std::size_t(row)];
    }
    // Lists the rows by `column`'s sort keys (SORT_ROLE), up or down, rows of equal keys in their own
    // order; in their own order for no column (-1). Each row's key is made once; the views are told
    // in one change of layout.
    void sortRows(int column, Qt::SortOrder order);
    // Whether the label, file, number or device of the table's `row` holds what `text` looks for.
    bool searchFinds(int row, const QStringMatcher& text) const;
    // The language of the titles and cells, and the user's decimal separator for the numbers.
    void setPhrases(const SummaryPhrases& phrases, const std::string& decimalSeparator);

    // Each as QAbstractItemModel says: the cells' texts (Qt::DisplayRole), red for a report that did
    // not match (Qt::ForegroundRole), numbers right-aligned, and the two roles above.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant sortKey(const SummaryRow& row, SummaryColumn column) const;
    // The order of rows() by `column`, none for their own order.
    std::vector<std::uint32_t> sortedOrder(int column, Qt::SortOrder order) const;
    // Each row's key of a column of texts: the rank of its text among the column's, compared as the
    // locale says.
    std::vector<double> textRanks(SummaryColumn column) const;

    std::vector<SummaryRow> m_rows;
    std::vector<std::uint32_t> m_order; // the row of m_rows each table row shows; empty: their own order
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    SummaryPhrases m_phrases;
    std::string m_decimalSeparator = ".";
};

// Has the table sort its rows by SummaryTableModel::SORT_ROLE, rows of equal keys in the table's
// order, and keeps only the reports that did not match while notMatchedOnly is set, and those the
// search finds.
class SummaryFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SummaryFilter(QObject* parent = nullptr);

    bool notMatchedOnly() const { return m_notMatchedOnly; }
    // Keeps only the rows whose verdict is ReportVerdict::NotMatched, or all rows again.
    void setNotMatchedOnly(bool only);
    // Keeps only the rows whose label, file, number or device holds `text` (any case); all rows again
    // when it is blank.
    void setSearch(const QString& text);
    // The table sorts its own rows, each key made once, rather than comparing their cells here.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_notMatchedOnly = false;
    QString m_search;
    QStringMatcher m_searchMatcher;
};

} // namespace kv
