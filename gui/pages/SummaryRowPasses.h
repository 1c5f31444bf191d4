#pragma once
// The passes over every row of the summary table, each done a slice of a few milliseconds at a time so
// that the window goes on between them: judging the rows (their verdicts and counts), making one
// column's sort keys, and searching their texts.

#include "gui/pages/SummaryRows.h"

#include <QString>
#include <QStringMatcher>

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

using PassClock = std::chrono::steady_clock;

// Whether `column` holds texts, sorted as the locale compares them.
bool isTextColumn(SummaryColumn column);
// What a row of a column of numbers sorts by; HUGE_VAL where it has no value, after every value.
double numberKeyOf(const SummaryRow& row, SummaryColumn column);
// The text a row of a column of texts sorts by.
const std::string& textKeyOf(const SummaryRow& row, SummaryColumn column);

// Each row's verdict and the counts over the rows.
class SummaryJudging
{
public:
    // Judges the rows from where it stopped until `deadline`; whether every row is judged.
    bool advance(const SummaryRows& rows, PassClock::time_point deadline);
    // The verdict of each row judged so far, as a ReportVerdict.
    const std::vector<std::uint8_t>& verdicts() const { return m_verdicts; }
    // The counts of the rows judged so far.
    const SummaryCounts& counts() const { return m_counts; }

private:
    std::vector<std::uint8_t> m_verdicts;
    SummaryCounts m_counts;
};

// The sort keys of one column, one number a row: a column of texts gives each row its text's rank.
class SummaryKeyMaking
{
public:
    explicit SummaryKeyMaking(SummaryColumn column) : m_column(column) {}
    SummaryColumn column() const { return m_column; }
    // Makes keys from where it stopped until `deadline`; whether every row has its key.
    bool advance(const SummaryRows& rows, PassClock::time_point deadline);
    // The keys, each row's at its index, once advance() said they are all made.
    std::vector<double> take() { return std::move(m_keys); }

private:
    // The rank of each row's text among the column's distinct texts, compared as the locale says.
    void rankTexts();

    SummaryColumn m_column;
    std::vector<double> m_keys;
    // For a column of texts, until they are ranked: the distinct texts and which one each row holds.
    std::unordered_map<std::string, std::uint32_t> m_distinct;
    std::vector<std::uint32_t> m_textOfRow;
};

// Which rows' label, file, number or device holds a text, any case.
class SummarySearching
{
public:
    // A search for `text`, not blank.
    explicit SummarySearching(const QString& text) : m_matcher(text, Qt::CaseInsensitive) {}
    // Searches from where it stopped until `deadline`; whether every row was looked at.
    bool advance(const SummaryRows& rows, PassClock::time_point deadline);
    // Whether the row at each index holds the text, once advance() said the search is over.
    const std::vector<bool>& found() const { return m_found; }

private:
    QStringMatcher m_matcher;
    std::vector<bool> m_found;
};

} // namespace kv
