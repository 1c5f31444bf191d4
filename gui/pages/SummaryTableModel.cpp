#include "gui/pages/SummaryTableModel.h"

#include <QBrush>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kv {

namespace {

const QColor FAILED_COLOUR(Qt::red);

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

QVariant lengthKey(const std::optional<float>& length)
{
    return length ? QVariant(double(*length)) : QVariant();
}

QVariant marginKey(const TestMargins& test)
{
    return test.measured && test.worst.found() ? QVariant(test.worst.margin) : QVariant();
}

// The share of checks the weakest pair passed: fewest first when sorted up.
QVariant checksKey(const TestMargins& test)
{
    return test.measured && test.weakestPair >= 0 ? QVariant(test.weakest().passShare()) : QVariant();
}

// Worst first when sorted up.
int wireMapRank(TestVerdict verdict)
{
    switch (verdict) {
    case TestVerdict::Failed:
        return 0;
    case TestVerdict::NotMeasured:
        return 1;
    case TestVerdict::Passed:
        break;
    }
    return 2;
}

int verdictRank(ReportVerdict verdict)
{
    switch (verdict) {
    case ReportVerdict::NotMatched:
        return 0;
    case ReportVerdict::Error:
        return 1;
    case ReportVerdict::Matched:
        break;
    }
    return 2;
}

} // namespace

SummaryTableModel::SummaryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void SummaryTableModel::setRows(std::vector<SummaryRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_order = sortedOrder(m_sortColumn, m_sortOrder);
    endResetModel();
}

void SummaryTableModel::sortRows(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList held = persistentIndexList();
    std::vector<std::size_t> heldRows;
    heldRows.reserve(std::size_t(held.size()));
    for (const QModelIndex& index : held)
        heldRows.push_back(rowAt(index.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    m_order = sortedOrder(column, order);
    // Where each row went: the inverse of the order, for the few indexes the views hold.
    std::vector<std::uint32_t> places(m_order.empty() ? 0 : m_rows.size());
    for (std::size_t i = 0; i < m_order.size(); ++i)
        places[m_order[i]] = std::uint32_t(i);
    QModelIndexList moved;
    moved.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const std::size_t row = places.empty() ? heldRows[std::size_t(i)] : places[heldRows[std::size_t(i)]];
        moved.push_back(index(int(row), held[i].column()));
    }
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<std::uint32_t> SummaryTableModel::sortedOrder(int column, Qt::SortOrder order) const
{
    if (column < 0 || column >= TABLE_COLUMN_COUNT)
        return {};
    const SummaryColumn sorted = columnAt(column);
    // A row without a value sorts after every value, up; before them all, down.
    std::vector<double> keys;
    if (sorted == SummaryColumn::File || sorted == SummaryColumn::Device || sorted == SummaryColumn::Label) {
        keys = textRanks(sorted);
    } else {
        keys.reserve(m_rows.size());
        for (const SummaryRow& row : m_rows) {
            const QVariant key = sortKey(row, sorted);
            keys.push_back(key.isValid() ? key.toDouble() : HUGE_VAL);
        }
    }
    // The keys beside their rows, so that the sort reads them in place.
    using Keyed = std::pair<double, std::uint32_t>;
    std::vector<Keyed> keyed(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keyed[i] = {keys[i], std::uint32_t(i)};
    keys = {};
    if (order == Qt::AscendingOrder)
        std::ranges::stable_sort(keyed, std::less<>(), &Keyed::first);
    else
        std::ranges::stable_sort(keyed, std::greater<>(), &Keyed::first);
    std::vector<std::uint32_t> rows(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].second;
    return rows;
}

std::vector<double> SummaryTableModel::textRanks(SummaryColumn column) const
{
    // The distinct texts of the column (a file's rows mostly share their file and device) in the
    // locale's order, then each row's rank among them.
    std::unordered_map<std::string_view, std::size_t> distinct;
    std::vector<std::size_t> textOfRow;
    textOfRow.reserve(m_rows.size());
    for (const SummaryRow& row : m_rows) {
        const std::string& text = column == SummaryColumn::File     ? row.fileText
                                  : column == SummaryColumn::Device ? row.deviceNumber
                                                                    : row.jobLabel.label;
        textOfRow.push_back(distinct.try_emplace(text, distinct.size()).first->second);
    }
    std::vector<QString> texts(distinct.size());
    for (const auto& [text, at] : distinct)
        texts[at] = QString::fromUtf8(text.data(), qsizetype(text.size()));
    std::vector<std::size_t> byText(texts.size());
    for (std::size_t i = 0; i < byText.size(); ++i)
        byText[i] = i;
    std::ranges::sort(byText, [&texts](std::size_t a, std::size_t b) {
        return QString::localeAwareCompare(texts[a], texts[b]) < 0;
    });
    std::vector<double> rankOfText(texts.size());
    double rank = 0;
    for (std::size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && QString::localeAwareCompare(texts[byText[i - 1]], texts[byText[i]]) < 0)
            ++rank;
        rankOfText[byText[i]] = rank;
    }
    std::vector<double> keys;
    keys.reserve(m_rows.size());
    for (const std::size_t text : textOfRow)
        keys.push_back(rankOfText[text]);
    return keys;
}

bool SummaryTableModel::searchFinds(int row, const QStringMatcher& text) const
{
    const SummaryRow& shown = m_rows[rowAt(row)];
    for (const SummaryColumn column :
         {SummaryColumn::Label, SummaryColumn::File, SummaryColumn::Number, SummaryColumn::Device}) {
        const std::string cell = summaryCell(shown, column, m_phrases, m_decimalSeparator);
        if (!cell.empty() && text.indexIn(QString::fromStdString(cell)) >= 0)
            return true;
    }
    return false;
}

void SummaryTableModel::setPhrases(const SummaryPhrases& phrases, const std::string& decimalSeparator)
{
    m_phrases = phrases;
    m_decimalSeparator = decimalSeparator;
    emit headerDataChanged(Qt::Horizontal, 0, TABLE_COLUMN_COUNT - 1);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, TABLE_COLUMN_COUNT - 1), {Qt::DisplayRole});
}

int SummaryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SummaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TABLE_COLUMN_COUNT;
}

QVariant SummaryTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SummaryRow& row = m_rows[rowAt(index.row())];
    const SummaryColumn column = columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(summaryCell(row, column, m_phrases, m_decimalSeparator));
    case Qt::ForegroundRole:
        return row.verdict == ReportVerdict::NotMatched ? QVariant(QBrush(FAILED_COLOUR)) : QVariant();
    case Qt::TextAlignmentRole:
        return isNumber(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case SORT_ROLE:
        return sortKey(row, column);
    case VERDICT_ROLE:
        return int(row.verdict);
    default:
        return {};
    }
}

QVariant SummaryTableModel::sortKey(const SummaryRow& row, SummaryColumn column) const
{
    const bool good = row.verdict != ReportVerdict::Error;
    switch (column) {
    case SummaryColumn::File:
        return QString::fromStdString(row.fileText);
    case SummaryColumn::Number:
        return row.number;
    case SummaryColumn::Device:
        return QString::fromStdString(row.deviceNumber);
    case SummaryColumn::WireMap:
        return good ? QVariant(wireMapRank(row.verdicts.wireMap)) : QVariant();
    case SummaryColumn::ShortestLength:
        return lengthKey(row.shortestLength);
    case SummaryColumn::LongestLength:
        return lengthKey(row.longestLength);
    case SummaryColumn::NextMargin:
        return good ? marginKey(row.margins.next) : QVariant();
    case SummaryColumn::NextChecks:
        return good ? checksKey(row.margins.next) : QVariant();
    case SummaryColumn::AttenuationMargin:
        return good ? marginKey(row.margins.attenuation) : QVariant();
    case SummaryColumn::AttenuationChecks:
        return good ? checksKey(row.margins.attenuation) : QVariant();
    case SummaryColumn::Verdict:
        return verdictRank(row.verdict);
    case SummaryColumn::Label:
        return QString::fromStdString(row.jobLabel.label);
    }
    return {};
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= TABLE_COLUMN_COUNT)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (columnAt(section) == SummaryColumn::Label)
        return QString::fromStdString(m_phrases.labelTitle);
    return QString::fromStdString(m_phrases.columnTitles[std::size_t(section)]);
}

SummaryFilter::SummaryFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(SummaryTableModel::SORT_ROLE);
    setSortLocaleAware(true);
    setDynamicSortFilter(true);
}

void SummaryFilter::setNotMatchedOnly(bool only)
{
    if (only == m_notMatchedOnly)
        return;
    m_notMatchedOnly = only;
    invalidateRowsFilter();
}

void SummaryFilter::setSearch(const QString& text)
{
    const QString search = text.trimmed();
    if (search == m_search)
        return;
    m_search = search;
    m_searchMatcher = QStringMatcher(search, Qt::CaseInsensitive);
    invalidateRowsFilter();
}

void SummaryFilter::sort(int column, Qt::SortOrder order)
{
    if (auto* table = qobject_cast<SummaryTableModel*>(sourceModel()))
        table->sortRows(column, order);
}

bool SummaryFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_notMatchedOnly &&
        sourceModel()->index(sourceRow, 0, sourceParent).data(SummaryTableModel::VERDICT_ROLE).toInt() !=
            int(ReportVerdict::NotMatched))
        return false;
    if (m_search.isEmpty())
        return true;
    const auto* table = qobject_cast<const SummaryTableModel*>(sourceModel());
    return table && table->searchFinds(sourceRow, m_searchMatcher);
}

} // namespace kv
