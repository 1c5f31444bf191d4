/*
 * Makes summary rows on demand from a presenter's reports, followed by the labels not tested. An
 * index below m_reportCount is a report's; a higher one, less that count, is a place in
 * m_notTested. row() keeps what it made in a cache, while the other three build a new row with
 * only as much in it as their caller needs.
 */
#include "gui/pages/SummaryRows.h"

#include "render/Presenter.h"

#include <utility>

namespace kv {

namespace {

// Rows kept made: more than a screen shows, so that painting one makes each row once.
constexpr std::size_t CACHED_ROWS = 256;

} // namespace

SummaryRows::SummaryRows(std::shared_ptr<const Presenter> presenter, std::vector<std::string> notTestedLabels)
    : m_presenter(std::move(presenter)), m_notTested(std::move(notTestedLabels)),
      m_reportCount(m_presenter ? m_presenter->reportCount() : 0),
      m_fileText(m_presenter ? m_presenter->reports().fileText() : std::string()), m_cache(CACHED_ROWS)
{
}

const SummaryRow& SummaryRows::row(std::size_t index) const
{
    // Each index has one slot, its remainder by 256: rows 5 and 261 share slot 5 and push each
    // other out.
    CachedRow& cached = m_cache[index % m_cache.size()];
    if (cached.index != index) {
        cached.row = judgedRow(index);
        // Set after the row is made, so that if making it throws, the slot still names the row it
        // holds.
        cached.index = index;
    }
    return cached.row;
}

SummaryRow SummaryRows::judgedRow(std::size_t index) const
{
    // With 10 reports, index 12 is m_notTested[2].
    if (index >= m_reportCount)
        return notTestedRow(m_notTested[index - m_reportCount]);
    const ShownReports& reports = m_presenter->reports();
    return summaryRowOf(m_fileText, reports.reportText(index), reports.record(index),
                        m_presenter->evaluation(), reports.jobLabel(index));
}

SummaryRow SummaryRows::textsRow(std::size_t index) const
{
    if (index >= m_reportCount)
        return notTestedRow(m_notTested[index - m_reportCount]);
    const ShownReports& reports = m_presenter->reports();
    return summaryRowTextsOf(m_fileText, reports.reportText(index), reports.record(index),
                             reports.jobLabel(index));
}

SummaryRow SummaryRows::verdictRow(std::size_t index) const
{
    SummaryRow row;
    if (index >= m_reportCount) {
        row.notTested = true;
        return row;
    }
    const ShownReports& reports = m_presenter->reports();
    row.verdict = reportVerdictOf(reports.record(index), m_presenter->evaluation());
    row.jobLabel.superseded = reports.jobLabel(index).superseded;
    return row;
}

} // namespace kv
