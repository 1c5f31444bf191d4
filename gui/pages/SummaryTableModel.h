#pragma once
// The summary table as an item model: one row per report, one column per SummaryColumn, and the
// proxy that sorts it and keeps the reports that did not match.

#include "present/Summary.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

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

    // The rows shown from now on.
    void setRows(std::vector<SummaryRow> rows);
    const std::vector<SummaryRow>& rows() const { return m_rows; }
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

    std::vector<SummaryRow> m_rows;
    SummaryPhrases m_phrases;
    std::string m_decimalSeparator = ".";
};

// Sorts by SummaryTableModel::SORT_ROLE, rows of equal keys in the table's order, and keeps only
// the reports that did not match while notMatchedOnly is set, and those the search finds.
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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_notMatchedOnly = false;
    QString m_search;
};

} // namespace kv
