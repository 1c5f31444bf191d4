/*
 * Passes over the summary rows that can be stopped and resumed, for judging them, making one
 * column's sort keys and searching their texts. Each advance() reads where to go on from the size
 * of the vector it fills, lets stepUntil run until the rows or the time run out, and returns
 * whether the end was reached. Nothing in a pass notices that the rows have changed, so a caller
 * must give it the same rows each time and begin a new pass for new ones.
 */
#include "gui/pages/SummaryRowPasses.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv {

namespace {

// How many rows a pass goes through between two looks at the clock.
constexpr std::size_t ROWS_PER_CLOCK = 64;

// Calls `step` with each index from `next` on, up to `count`, until `deadline`; whether it reached
// `count`.
template <typename Step>
bool stepUntil(std::size_t& next, std::size_t count, PassClock::time_point deadline, Step step)
{
    while (next < count) {
        const std::size_t end = std::min(count, next + ROWS_PER_CLOCK);
        for (; next < end; ++next)
            step(next);
        // The clock is read after a block, never before the first, so a call whose deadline has
        // already passed still does up to 64 rows and repeated calls always get on. With 100 rows
        // the clock is read once, after row 63; the last 36 then finish without another look.
        if (next < count && PassClock::now() >= deadline)
            return false;
    }
    return true;
}

double marginKey(const TestMargins& test)
{
    return test.measured && test.worst.found() ? test.worst.margin : HUGE_VAL;
}

// The share of checks the weakest pair passed: fewest first when sorted up.
double checksKey(const TestMargins& test)
{
    // A negative weakestPair means there is no pair to read, so it is tested before weakest() is
    // called.
    return test.measured && test.weakestPair >= 0 ? test.weakest().inRangeShare() : HUGE_VAL;
}

double lengthKey(const std::optional<float>& length)
{
    return length ? double(*length) : HUGE_VAL;
}

// Worst first when sorted up.
double wireMapRank(TestVerdict verdict)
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

double verdictRank(ReportVerdict verdict)
{
    switch (verdict) {
    case ReportVerdict::NotMatched:
        return 0;
    case ReportVerdict::Error:
        return 1;
    case ReportVerdict::MatchedByTesterRule:
        return 2;
    case ReportVerdict::Matched:
        break;
    }
    return 3;
}

} // namespace

bool isTextColumn(SummaryColumn column)
{
    return column == SummaryColumn::File || column == SummaryColumn::Device || column == SummaryColumn::Label;
}

double numberKeyOf(const SummaryRow& row, SummaryColumn column)
{
    // A row in error has no verdict or margin to compare, so those columns give HUGE_VAL for it;
    // its number and lengths still count.
    const bool good = row.verdict != ReportVerdict::Error;
    switch (column) {
    case SummaryColumn::Number:
        return row.number;
    case SummaryColumn::WireMap:
        return good ? wireMapRank(row.verdicts.wireMap) : HUGE_VAL;
    case SummaryColumn::ShortestLength:
        return lengthKey(row.shortestLength);
    case SummaryColumn::LongestLength:
        return lengthKey(row.longestLength);
    case SummaryColumn::NextMargin:
        return good ? marginKey(row.margins.next) : HUGE_VAL;
    case SummaryColumn::NextChecks:
        return good ? checksKey(row.margins.next) : HUGE_VAL;
    case SummaryColumn::AttenuationMargin:
        return good ? marginKey(row.margins.attenuation) : HUGE_VAL;
    case SummaryColumn::AttenuationChecks:
        return good ? checksKey(row.margins.attenuation) : HUGE_VAL;
    case SummaryColumn::Verdict:
        return verdictRank(row.verdict);
    case SummaryColumn::File:
    case SummaryColumn::Device:
    case SummaryColumn::Label:
        break;
    }
    return HUGE_VAL;
}

const std::string& textKeyOf(const SummaryRow& row, SummaryColumn column)
{
    // Every column but File and Device falls through to the label, so ask isTextColumn first. The
    // result refers into `row` and lives no longer than it.
    return column == SummaryColumn::File     ? row.fileText
           : column == SummaryColumn::Device ? row.deviceNumber
                                             : row.jobLabel.label;
}

bool SummaryJudging::advance(const SummaryRows& rows, PassClock::time_point deadline)
{
    // One verdict is stored for each row done, so the count of verdicts is the index of the next
    // row.
    std::size_t next = m_verdicts.size();
    m_verdicts.reserve(rows.size());
    return stepUntil(next, rows.size(), deadline, [&](std::size_t index) {
        const SummaryRow row = rows.verdictRow(index);
        m_verdicts.push_back(std::uint8_t(row.verdict));
        m_counts.add(row);
    });
}

bool SummaryKeyMaking::advance(const SummaryRows& rows, PassClock::time_point deadline)
{
    const bool texts = isTextColumn(m_column);
    // A column of texts fills m_textOfRow and leaves m_keys empty until the end, so progress is
    // read from whichever vector is growing.
    std::size_t next = texts ? m_textOfRow.size() : m_keys.size();
    if (next == 0)
        (texts ? m_textOfRow.reserve(rows.size()) : m_keys.reserve(rows.size()));
    // The number, file, device and label are the row's texts; the rest needs the row judged.
    const bool judged = m_column != SummaryColumn::Number && !texts;
    const bool done = stepUntil(next, rows.size(), deadline, [&](std::size_t index) {
        if (texts) {
            // The row is kept while its text is read: the key is a reference into it.
            const SummaryRow row = rows.textsRow(index);
            // A new text gets the number of texts known before it, a repeated one keeps its first
            // number: "b", "a", "b" give 0, 1, 0.
            const std::string& text = textKeyOf(row, m_column);
            m_textOfRow.push_back(
                m_distinct.try_emplace(text, std::uint32_t(m_distinct.size())).first->second);
        } else {
            m_keys.push_back(numberKeyOf(judged ? rows.judgedRow(index) : rows.textsRow(index), m_column));
        }
    });
    // Ranking runs whole in the call that reads the last row, whatever the deadline. It also
    // empties m_textOfRow, so a later call would start again from row 0: once this returned true,
    // only take() may follow.
    if (done && texts)
        rankTexts();
    return done;
}

void SummaryKeyMaking::rankTexts()
{
    // A file's rows mostly share their file and device: the distinct texts are few, sorted once.
    std::vector<QString> texts(m_distinct.size());
    for (const auto& [text, at] : m_distinct)
        texts[at] = QString::fromStdString(text);
    m_distinct = {};
    std::vector<std::uint32_t> byText(texts.size());
    for (std::size_t i = 0; i < byText.size(); ++i)
        byText[i] = std::uint32_t(i);
    // Only the numbers are sorted; the texts stay where m_textOfRow expects them.
    std::ranges::sort(byText, [&texts](std::uint32_t a, std::uint32_t b) {
        return QString::localeAwareCompare(texts[a], texts[b]) < 0;
    });
    std::vector<double> rankOfText(texts.size());
    double rank = 0;
    for (std::size_t i = 0; i < byText.size(); ++i) {
        // Texts the locale compares as equal share a rank, so their rows tie in the sort. For rows
        // "b", "a", "b", numbered 0, 1, 0, byText is 1, 0, the ranks are 0 for "a" and 1 for "b",
        // and the keys come out as 1, 0, 1.
        if (i > 0 && QString::localeAwareCompare(texts[byText[i - 1]], texts[byText[i]]) < 0)
            ++rank;
        rankOfText[byText[i]] = rank;
    }
    m_keys.reserve(m_textOfRow.size());
    for (const std::uint32_t text : m_textOfRow)
        m_keys.push_back(rankOfText[text]);
    m_textOfRow = {};
}

bool SummarySearching::advance(const SummaryRows& rows, PassClock::time_point deadline)
{
    std::size_t next = m_found.size();
    m_found.reserve(rows.size());
    static const SummaryPhrases NO_PHRASES;
    return stepUntil(next, rows.size(), deadline, [&](std::size_t index) {
        const SummaryRow row = rows.textsRow(index);
        bool found = false;
        for (const SummaryColumn column :
             {SummaryColumn::Label, SummaryColumn::File, SummaryColumn::Number, SummaryColumn::Device}) {
            // The cells as the table shows them; none of these four is in words of a language.
            const std::string cell = summaryCell(row, column, NO_PHRASES, ".");
            // The text sought is not blank, so an empty cell cannot hold it and is not converted.
            if (!cell.empty() && m_matcher.indexIn(QString::fromStdString(cell)) >= 0) {
                found = true;
                break;
            }
        }
        // A row without a match is stored too: the size of m_found is the place to resume from,
        // and its indexes must be those of the rows.
        m_found.push_back(found);
    });
}

} // namespace kv
