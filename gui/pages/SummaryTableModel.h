#pragma once
// The summary table as an item model: one row per report, one column per SummaryColumn, each row made
// from its report when the view asks; sorted by a column whose keys are made once, and keeping only
// the reports that did not match and those a search finds. What goes over every row (judging, a
// column's keys, a search) runs in slices of a few milliseconds, the rows as they were shown meanwhile.

#include "gui/pages/SummaryRowPasses.h"
#include "gui/pages/SummaryRows.h"
#include "present/Summary.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <cstdint>
#include <optional>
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

    // The rows shown from now on, in their own order until they are sorted and filtered as the rows
    // before them.
    void setRows(SummaryRows rows);
    // How many rows there are, shown or not.
    std::size_t allRowCount() const { return m_rows.size(); }
    // Which row of the rows set the table's `row` shows.
    std::size_t rowAt(int row) const { return m_allShown ? std::size_t(row) : m_shown[std::size_t(row)]; }
    // The verdict of the table's `row`.
    ReportVerdict verdictAt(int row) const;
    // The counts over every row, once they are all judged.
    std::optional<SummaryCounts> counts() const;
    // Whether a pass over the rows runs: judging them, making a column's keys, searching. For tests.
    bool isBusy() const { return m_slice.isActive(); }

    // Lists the rows by `column`'s keys (SORT_ROLE), up or down, rows of equal keys in their own order;
    // in their own order for no column (-1). The keys of a column are made once for the rows set; the
    // views are told in one change of layout.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Keeps only the rows whose verdict is ReportVerdict::NotMatched, or all rows again.
    void setNotMatchedOnly(bool only);
    bool notMatchedOnly() const { return m_notMatchedOnly; }
    // Keeps only the rows whose label, file, number or device holds `text` (any case); all rows again
    // when it is blank.
    void setSearch(const QString& text);
    // The language of the titles and cells, and the user's decimal separator for the numbers.
    void setPhrases(const SummaryPhrases& phrases, const std::string& decimalSeparator);

    // Each as QAbstractItemModel says: the cells' texts (Qt::DisplayRole), red for a report that did
    // not match (Qt::ForegroundRole), numbers right-aligned, and the two roles above.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Every row is judged: counts() says how many of each.
    void counted();

private:
    struct ColumnKeys
    {
        int column = -1;
        std::vector<double> keys;
    };

    QVariant sortKey(const SummaryRow& row, SummaryColumn column) const;
    // Goes on with what runs over the rows for a slice, and shows what is done.
    void work();
    void startWork();
    // Whether the rows are sorted as asked, making the keys a slice at a time.
    bool sortAsAsked(PassClock::time_point deadline);
    // The keys of `column` once made; none before.
    const std::vector<double>* keysOf(int column);
    void keepKeys(int column, std::vector<double> keys);
    // Lists the rows by the keys of the column asked for.
    void sortBy(const std::vector<double>& keys);
    // Shows the rows in order that the filters keep.
    void filterRows();
    // Shows `shown` (every row in its own order when `all`), the views told in one change of layout.
    void showRows(std::vector<std::uint32_t> shown, bool all, QAbstractItemModel::LayoutChangeHint hint);

    SummaryRows m_rows;
    SummaryJudging m_judging;
    bool m_judged = false;
    std::optional<SummaryKeyMaking> m_keyMaking;
    std::vector<ColumnKeys> m_keys; // of the columns sorted last, the latest at the end
    std::optional<SummarySearching> m_searching;
    std::vector<bool> m_found; // what the search finished found; empty without a search
    QString m_search;
    bool m_notMatchedOnly = false;
    int m_sortColumn = -1; // asked for
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortedColumn = -1; // m_order is sorted by it
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    std::vector<std::uint32_t> m_order; // the rows sorted; empty: their own order
    std::vector<std::uint32_t> m_shown; // the rows the table shows, unless m_allShown
    bool m_allShown = true;
    QTimer m_slice;
    SummaryPhrases m_phrases;
    std::string m_decimalSeparator = ".";
};

} // namespace kv
