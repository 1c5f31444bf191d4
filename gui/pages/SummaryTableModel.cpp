/*
 * A table model that judges, sorts, searches and filters its rows without holding up the window.
 * work() takes the passes in a fixed order, judging, then sort keys, then search, and returns when
 * its time is up; the timer calls it again until all are done. filterRows() joins the sort order,
 * the verdicts and the search's finds into one list of rows, and showRows() puts it in place for
 * the views. The order, verdicts and finds are all tied to indexes into m_rows, so setRows() drops
 * them together.
 */
#include "gui/pages/SummaryTableModel.h"

#include "render/VerdictColours.h"

#include <QBrush>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace kv {

namespace {

const QColor FAILED_COLOUR(Qt::red);

// How long one slice of a pass over the rows keeps the window waiting.
constexpr std::chrono::milliseconds SLICE_TIME{4};
// The columns whose keys are kept: a few bytes a row each.
constexpr std::size_t KEPT_KEY_COLUMNS = 3;
// Marks a row that has no place in the filtered list.
constexpr std::uint32_t NOT_SHOWN = UINT32_MAX;

SummaryColumn columnAt(int column)
{
    return static_cast<SummaryColumn>(column);
}

bool isNumber(SummaryColumn column)
{
    switch (column) {
    case SummaryColumn::Number:
    case SummaryColumn::ShortestLength:
    case SummaryColumn::LongestLength:
        return true;
    default:
        return false;
    }
}

} // namespace

SummaryTableModel::SummaryTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    // With an interval of zero the timer fires as soon as the waiting events are handled.
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, &SummaryTableModel::work);
}

void SummaryTableModel::setRows(SummaryRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_judging = {};
    m_judged = false;
    m_keyMaking.reset();
    m_keys.clear();
    m_found.clear();
    // The search text outlives the rows, so it is looked for again in the new ones.
    if (!m_search.isEmpty())
        m_searching.emplace(m_search);
    // No column is sorted by yet, so sortAsAsked() sees a difference from a column chosen earlier
    // and sorts the new rows by it.
    m_sortedColumn = -1;
    m_order.clear();
    m_shown.clear();
    m_allShown = true;
    endResetModel();
    // Only after the reset has ended: work() may announce layout changes, which must not fall
    // inside it.
    startWork();
}

ReportVerdict SummaryTableModel::verdictAt(int row) const
{
    const std::size_t at = rowAt(row);
    // While judging is still under way, a row it has not reached is judged singly, so its colour
    // is right at once.
    if (at < m_judging.verdicts().size())
        return ReportVerdict(m_judging.verdicts()[at]);
    return m_rows.row(at).verdict;
}

std::optional<SummaryCounts> SummaryTableModel::counts() const
{
    return m_judged ? std::optional(m_judging.counts()) : std::nullopt;
}

void SummaryTableModel::sort(int column, Qt::SortOrder order)
{
    // Any column outside the table, such as the header's -1, means the rows' own order.
    m_sortColumn = column >= 0 && column < TABLE_COLUMN_COUNT ? column : -1;
    m_sortOrder = order;
    startWork();
}

void SummaryTableModel::setNotMatchedOnly(bool only)
{
    if (only == m_notMatchedOnly)
        return;
    m_notMatchedOnly = only;
    // Before the judging is done there are not verdicts for every row; work() applies the filter
    // when there are.
    if (m_judged)
        filterRows();
}

void SummaryTableModel::setSearch(const QString& text)
{
    // Blanks at the ends do not count, so typing a space after a word starts no new search.
    const QString search = text.trimmed();
    if (search == m_search)
        return;
    m_search = search;
    if (search.isEmpty()) {
        m_found.clear();
        m_searching.reset();
        filterRows();
    } else {
        // Replaces a search still under way, which would answer for the old text.
        m_searching.emplace(search);
        startWork();
    }
}

void SummaryTableModel::startWork()
{
    // A small table is done at once; a large one goes on between the window's events (the rows found
    // by the search before stay shown until the new one is over).
    m_slice.start();
    // The timer must be running by now, because work() stops it when everything is finished;
    // called first, it would leave the timer to fire once more for nothing.
    work();
}

void SummaryTableModel::work()
{
    const PassClock::time_point deadline = PassClock::now() + SLICE_TIME;
    if (!m_judged) {
        if (!m_judging.advance(m_rows, deadline))
            return;
        // Set before the signal, since a receiver that asks for counts() gets nothing until it is
        // true.
        m_judged = true;
        emit counted();
        if (m_notMatchedOnly)
            filterRows();
    }
    // Returning early leaves the timer running, and the next timeout goes on from here.
    if (!sortAsAsked(deadline))
        return;
    if (m_searching) {
        if (!m_searching->advance(m_rows, deadline))
            return;
        m_found = m_searching->found();
        m_searching.reset();
        filterRows();
    }
    m_slice.stop();
}

bool SummaryTableModel::sortAsAsked(PassClock::time_point deadline)
{
    // With no column to sort by, the direction makes no difference.
    if (m_sortColumn == m_sortedColumn && (m_sortColumn < 0 || m_sortOrder == m_sortedOrder))
        return true;
    if (m_sortColumn >= 0 && !keysOf(m_sortColumn)) {
        // Keys half made for another column are thrown away; those for this column go on where
        // they stopped.
        if (!m_keyMaking || int(m_keyMaking->column()) != m_sortColumn)
            m_keyMaking.emplace(columnAt(m_sortColumn));
        if (!m_keyMaking->advance(m_rows, deadline))
            return false;
        keepKeys(m_sortColumn, m_keyMaking->take());
        m_keyMaking.reset();
    }
    if (m_sortColumn < 0)
        m_order.clear();
    else
        sortBy(*keysOf(m_sortColumn));
    m_sortedColumn = m_sortColumn;
    m_sortedOrder = m_sortOrder;
    filterRows();
    return true;
}

const std::vector<double>* SummaryTableModel::keysOf(int column)
{
    // With keys kept for columns 2, 5 and 7, asking for 5 leaves them as 2, 7, 5, and the next new
    // column pushes out 2. The pointer holds only until m_keys changes again.
    const auto kept = std::ranges::find(m_keys, column, &ColumnKeys::column);
    if (kept == m_keys.end())
        return nullptr;
    // The latest used last, kept longest.
    std::rotate(kept, kept + 1, m_keys.end());
    return &m_keys.back().keys;
}

void SummaryTableModel::keepKeys(int column, std::vector<double> keys)
{
    if (m_keys.size() >= KEPT_KEY_COLUMNS)
        m_keys.erase(m_keys.begin());
    m_keys.push_back({column, std::move(keys)});
}

void SummaryTableModel::sortBy(const std::vector<double>& keys)
{
    // The keys beside their rows, so that the sort reads them in place.
    using Keyed = std::pair<double, std::uint32_t>;
    std::vector<Keyed> keyed(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keyed[i] = {keys[i], std::uint32_t(i)};
    // Stable both ways, so rows with equal keys keep the file's order even when sorted down, which
    // reversing an ascending order would not do.
    if (m_sortOrder == Qt::AscendingOrder)
        std::ranges::stable_sort(keyed, std::less<>(), &Keyed::first);
    else
        std::ranges::stable_sort(keyed, std::greater<>(), &Keyed::first);
    // m_order gives the row at each place: keys 3, 1, 2 sorted up give 1, 2, 0.
    m_order.resize(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        m_order[i] = keyed[i].second;
}

void SummaryTableModel::filterRows()
{
    const bool byVerdict = m_notMatchedOnly && m_judged;
    // While the first search is under way m_found is empty, and the rows stay as they were instead
    // of all vanishing.
    const bool bySearch = !m_search.isEmpty() && !m_found.empty();
    const bool sorted = !m_order.empty();
    const QAbstractItemModel::LayoutChangeHint hint =
        byVerdict || bySearch ? QAbstractItemModel::NoLayoutChangeHint : QAbstractItemModel::VerticalSortHint;
    // The rows' own order, unfiltered, needs no list at all.
    if (!byVerdict && !bySearch && !sorted) {
        showRows({}, true, hint);
        return;
    }
    std::vector<std::uint32_t> shown;
    shown.reserve(m_rows.size());
    const std::vector<std::uint8_t>& verdicts = m_judging.verdicts();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // `i` is a place in the order, `row` the index that verdicts and finds go by. With order
        // 2, 0, 1 and only rows 1 and 2 passing, the list is 2, 1.
        const std::uint32_t row = sorted ? m_order[i] : std::uint32_t(i);
        if ((!byVerdict || ReportVerdict(verdicts[row]) == ReportVerdict::NotMatched) &&
            (!bySearch || m_found[row]))
            shown.push_back(row);
    }
    showRows(std::move(shown), false, hint);
}

void SummaryTableModel::showRows(std::vector<std::uint32_t> shown, bool all,
                                 QAbstractItemModel::LayoutChangeHint hint)
{
    // Sent before the held indexes are read, as views may take hold of more of them in answer to
    // it.
    emit layoutAboutToBeChanged({}, hint);
    // The few indexes the views hold (the current row, the selection) follow their rows.
    const QModelIndexList held = persistentIndexList();
    std::vector<std::size_t> heldRows;
    heldRows.reserve(std::size_t(held.size()));
    for (const QModelIndex& index : held)
        heldRows.push_back(rowAt(index.row()));
    // The held rows had to be looked up before this line, while places still meant the old list.
    m_shown = std::move(shown);
    m_allShown = all;
    // The list turned round, from row to place: showing 2, 0 out of three rows gives 1, NOT_SHOWN,
    // 0. It saves a search of the list for each held index.
    std::vector<std::uint32_t> places(all ? 0 : m_rows.size(), NOT_SHOWN);
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        places[m_shown[i]] = std::uint32_t(i);
    QModelIndexList moved;
    moved.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const std::size_t row = all ? heldRows[std::size_t(i)] : places[heldRows[std::size_t(i)]];
        // A held row that is filtered out gets an invalid index, which ends the selection there.
        // index() checks against rowCount(), so the new list must already be in place.
        moved.push_back(row == NOT_SHOWN ? QModelIndex() : index(int(row), held[i].column()));
    }
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, hint);
}

void SummaryTableModel::setPhrases(const SummaryPhrases& phrases, const std::string& decimalSeparator)
{
    m_phrases = phrases;
    m_decimalSeparator = decimalSeparator;
    emit headerDataChanged(Qt::Horizontal, 0, TABLE_COLUMN_COUNT - 1);
    // An empty table has no last row to name in the signal. Keys and finds stay good, as neither
    // depends on the phrases or the separator.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, TABLE_COLUMN_COUNT - 1), {Qt::DisplayRole});
}

int SummaryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_allShown ? m_rows.size() : m_shown.size());
}

int SummaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TABLE_COLUMN_COUNT;
}

QVariant SummaryTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SummaryColumn column = columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The cells of one line ask for the same row, which the cache in SummaryRows makes once.
        return QString::fromStdString(
            summaryCell(m_rows.row(rowAt(index.row())), column, m_phrases, m_decimalSeparator));
    case Qt::ForegroundRole:
        if (verdictAt(index.row()) == ReportVerdict::MatchedByTesterRule)
            return QBrush(TESTER_RULE_COLOUR);
        return verdictAt(index.row()) == ReportVerdict::NotMatched ? QVariant(QBrush(FAILED_COLOUR))
                                                                   : QVariant();
    case Qt::TextAlignmentRole:
        return isNumber(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case SORT_ROLE:
        return sortKey(m_rows.row(rowAt(index.row())), column);
    case VERDICT_ROLE:
        return int(verdictAt(index.row()));
    default:
        return {};
    }
}

QVariant SummaryTableModel::sortKey(const SummaryRow& row, SummaryColumn column) const
{
    if (isTextColumn(column))
        return QString::fromStdString(textKeyOf(row, column));
    const double key = numberKeyOf(row, column);
    // A missing value is given as an empty QVariant, so HUGE_VAL never leaves the model as a
    // number.
    return key == HUGE_VAL ? QVariant() : QVariant(key);
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= TABLE_COLUMN_COUNT)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (columnAt(section) == SummaryColumn::Label)
        return QString::fromStdString(m_phrases.labelTitle);
    // `section` is the column's own number, not its place on screen, so titles stay with their
    // columns when the header moves them.
    return QString::fromStdString(m_phrases.columnTitles[std::size_t(section)]);
}

} // namespace kv
