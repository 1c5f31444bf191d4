#include "gui/pages/SummaryTableModel.h"

#include <QBrush>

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
    endResetModel();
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
    const SummaryRow& row = m_rows[std::size_t(index.row())];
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
    invalidateRowsFilter();
}

bool SummaryFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_notMatchedOnly &&
        index.data(SummaryTableModel::VERDICT_ROLE).toInt() != int(ReportVerdict::NotMatched))
        return false;
    if (m_search.isEmpty())
        return true;
    for (const SummaryColumn column :
         {SummaryColumn::Label, SummaryColumn::File, SummaryColumn::Number, SummaryColumn::Device})
        if (sourceModel()
                ->index(sourceRow, int(column), sourceParent)
                .data()
                .toString()
                .contains(m_search, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace kv
