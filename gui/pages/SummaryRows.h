#pragma once
// The summary table's rows made from the shown reports when asked, never all at once: a node of
// 180,000 reports shows at once and holds no text of its own for each row; the rows in sight are
// kept in a small cache.

#include "present/Summary.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class Presenter;

class SummaryRows
{
public:
    // No rows.
    SummaryRows() = default;
    // The rows of `presenter`'s reports, in its order, then one for each of `notTestedLabels`.
    SummaryRows(std::shared_ptr<const Presenter> presenter, std::vector<std::string> notTestedLabels);

    // How many rows: the reports and the labels not tested.
    std::size_t size() const { return m_reportCount + m_notTested.size(); }
    // How many of them stand for a report (the first ones).
    std::size_t reportCount() const { return m_reportCount; }
    // The row at `index` (below size()), judged; valid until the next call.
    const SummaryRow& row(std::size_t index) const;
    // The row at `index` made afresh, judged, without the cache (for a pass over every row).
    SummaryRow judgedRow(std::size_t index) const;
    // The row at `index` with its texts alone (file, number, device, label), not judged.
    SummaryRow textsRow(std::size_t index) const;
    // The verdict of the row at `index` and what its label says, the rest left out: what the counts and
    // the filter of the rows that did not match read.
    SummaryRow verdictRow(std::size_t index) const;

private:
    struct CachedRow
    {
        std::size_t index = SIZE_MAX;
        SummaryRow row;
    };

    std::shared_ptr<const Presenter> m_presenter;
    std::vector<std::string> m_notTested;
    std::size_t m_reportCount = 0;
    std::string m_fileText; // the same for every report: read once
    mutable std::vector<CachedRow> m_cache;
};

} // namespace kv
