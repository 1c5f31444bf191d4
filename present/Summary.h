#pragma once
// The summary of reports: one row per report with its verdicts, lengths and worst margins, the
// counts over the rows, and their texts. The Summary page, the CSV export, kabview-cli and the
// certificate all build their tables from these rows.

#include "model/CableVerdict.h"
#include "model/Evaluation.h"
#include "model/Margins.h"
#include "model/MeasurementRecord.h"
#include "model/ReportLabel.h"
#include "model/WireMapFaults.h"
#include "present/InterfaceTexts.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The verdict of one report as the summary shows it.
enum class ReportVerdict
{
    NotMatched, // a good record whose cable did not match the standard
    Matched,
    // Matched by the tester's rule while checks within the standard's range lie outside the limit:
    // "PASS*", "matched*", counted among the matched and apart.
    MatchedByTesterRule,
    Error, // an entry that could not be read: an error record or none
};

// The verdict in the words scripts read, whatever the interface language: "matched", "not matched",
// "error"; a cable matched by the tester's rule only reads "matched", as it always has.
std::string_view verdictWord(ReportVerdict verdict);
// The verdict the strict rule gives the row's cable in the same words: "not matched" for "matched*".
std::string_view strictVerdictWord(ReportVerdict verdict);
// Whether a verdict is one of the two matched ones.
bool isMatched(ReportVerdict verdict);

// One report of a summary. Everything is judged afresh with the evaluation given; the record is
// not changed.
struct SummaryRow
{
    std::string fileText;   // the text of the file node, UTF-8
    std::string reportText; // the text of the report node ("№3", "№4 - ERROR"), UTF-8
    int number = 0;         // the report's ordinal from its text (3 for "№3"); 0 when it holds none
    ReportVerdict verdict = ReportVerdict::Error;
    // The rest is filled for a good record only (verdict not Error).
    std::string deviceNumber; // as the data text shows it
    CableVerdict verdicts;    // wire map, NEXT, attenuation, length and the cable
    // The shortest and longest length over the pairs that count (all four, or TX and RX of a 2-pair
    // cable), in metres; none when the lengths were not measured.
    std::optional<float> shortestLength;
    std::optional<float> longestLength;
    RecordMargins margins; // worst margins and pass shares of NEXT and attenuation
    // The wire map's faults when the wire map was measured and is not correct; else none.
    std::vector<WireFault> wireFaults;
    // What a job says of the report, empty without one; one a later retest of its label stands in for
    // is left out of the counts.
    ReportLabel jobLabel;
    bool notTested = false; // a row of its own for a planned label that no report carries
    // What it was judged with: the rule, the standard's range ("1–100"), and the job's link type.
    VerdictRule rule = VerdictRule::Tester;
    FrequencyRange range;
    std::optional<LinkType> link;
    bool lengthJudged = false; // the standard judges the length, a link type given
    // The pairs whose resistance the tester marks out of its range (">1000"), joined by ", " ("BI3,
    // BI4"); empty when none is or the resistance was not measured.
    std::string resistanceOverRange;
};

// The row of a planned label that no report carries: the label, verdict "not tested".
SummaryRow notTestedRow(std::string_view label);
// Such a row for each of `labels`, in order.
std::vector<SummaryRow> notTestedRows(const std::vector<std::string>& labels);

// The row of the report `reportText` of the file `fileText` whose record is `record` (none for an
// error entry without data) with its texts alone, not judged: file, report, number, device and what a
// job says of it in `jobLabel`. What a search of the rows reads.
SummaryRow summaryRowTextsOf(std::string_view fileText, std::string_view reportText,
                             const MeasurementRecord* record, const ReportLabel& jobLabel = {});

// The same row judged with `evaluation`: its verdicts, lengths, worst margins and wire map's faults too.
SummaryRow summaryRowOf(std::string_view fileText, std::string_view reportText,
                        const MeasurementRecord* record, const Evaluation& evaluation,
                        const ReportLabel& jobLabel = {});

// The verdict alone, cheaper than the whole row: what the tree's marks need.
ReportVerdict reportVerdictOf(const MeasurementRecord* record, const Evaluation& evaluation);

// How many rows there are of each verdict. Cables are the good records: matched plus not matched.
struct SummaryCounts
{
    int cables = 0;
    int matched = 0;
    int matchedByTesterRule = 0; // of the matched, those by the tester's rule only
    int notMatched = 0;
    int errors = 0;
    int superseded = 0; // reports a later retest of their label stands in for, counted nowhere else
    int notTested = 0;  // planned labels that no report carries

    // Counts one more report of `verdict`.
    void add(ReportVerdict verdict);
    // Counts one more row: a superseded report and a label not tested apart from the rest.
    void add(const SummaryRow& row);
    // All reports, errors included.
    int reports() const { return cables + errors; }
};

// The counts of `rows`.
SummaryCounts countsOf(std::span<const SummaryRow> rows);

// The columns of the summary table, in their order.
enum class SummaryColumn
{
    File,
    Number,
    Device,
    WireMap,
    ShortestLength,
    LongestLength,
    NextMargin,
    NextChecks,
    AttenuationMargin,
    AttenuationChecks,
    Verdict,
    // A job's label: shown first, and only while a job is open.
    Label,
};
// The columns every summary shows, File to Verdict; Label comes on top with a job.
constexpr int SUMMARY_COLUMN_COUNT = 11;

// The text of one cell as the table shows it, in the language of `phrases`, numbers with the user's
// decimal separator: lengths as the data text shows them, margins as "-0.6 dB at 24 MHz", checks
// passed as "51 of 53", a wire map not correct as its faults. Cells that an error row does not have
// are empty; a superseded row's verdict says so, a label not tested has its label and the verdict
// "not tested" only.
std::string summaryCell(const SummaryRow& row, SummaryColumn column, const SummaryPhrases& phrases,
                        std::string_view decimalSeparator);

// The line of counts: "700 cables: 688 matched, 3 of them by the tester's rule only, 12 NOT matched, 1
// error" (the tester's rule alone named where it matched any), then with a job ", 2 superseded, 5 not
// tested" where there are any.
std::string countsLine(const SummaryCounts& counts, const SummaryPhrases& phrases);
// "701 reports".
std::string reportsCount(int reports, const SummaryPhrases& phrases);

// What a tree node's tooltip says of a report: the cable line with the standard's name, why only the
// tester's rule passed it, the wire map's faults when it is not correct, then NEXT and attenuation each
// with the checks within the range its weakest pair passed and its worst margin, or that it was not
// measured, then the length as judged or shown. Empty for a report that could not be read.
std::string verdictToolTip(const SummaryRow& row, std::string_view standardName,
                           const DataTextPhrases& dataText, const SummaryPhrases& phrases,
                           std::string_view decimalSeparator);

// The checks within the standard's range the weakest pair of a test passed, as the table shows them:
// "51 of 52"; empty for a test not measured.
std::string checksPassedText(const TestMargins& test, const SummaryPhrases& phrases);

// The wire map's faults in the language of `phrases`, joined by "; ".
std::string wireFaultsText(const std::vector<WireFault>& faults, const SummaryPhrases& phrases);

// The rule's name in the language of `phrases`.
std::string ruleName(VerdictRule rule, const SummaryPhrases& phrases);
// The rule in the words scripts read: "tester" or "strict".
std::string_view ruleWord(VerdictRule rule);

// Why only the tester's rule passed a row's cable, one line a test: "passed by the tester's rule: 3 of
// 52 NEXT checks within 1–100 MHz outside the limit"; none for any other row.
std::vector<std::string> testerRuleReasons(const SummaryRow& row, const SummaryPhrases& phrases,
                                           std::string_view decimalSeparator);
// The row's remark on readings the tester marks out of its range, in the words of `resistanceOver`
// ("resistance %1 over 1000 Ohm", %1 the pairs): "resistance BI3, BI4 over 1000 Ohm"; empty for none.
std::string remarksOf(const SummaryRow& row, std::string_view resistanceOver);

// The row's length line: judged against its link type's limit, or shown only; empty without a job's
// link type or a length measured.
std::string lengthLine(const SummaryRow& row, const SummaryPhrases& phrases,
                       std::string_view decimalSeparator);

// Where the worst margins of `standard` lie: "worst margins within 1–100 MHz".
std::string marginRangeText(const CablingStandard& standard, const SummaryPhrases& phrases,
                            std::string_view decimalSeparator);

// A worst margin in dB: rounded to one decimal, a margin just below zero keeping its sign ("-0.0").
std::string formatMargin(double margin, std::string_view decimalSeparator);

} // namespace kv
