/*
 * Turns a measurement record into a judged row, and rows into cells, tooltips and count lines.
 * summaryRowOf does the judging once and keeps verdicts, margins, lengths and wire faults in a
 * SummaryRow; the text functions read that row together with the phrases of a language and judge
 * nothing again. A missing or bad record leaves the judged fields at their initial values, so the
 * texts test for the Error verdict before using them. Sentences come from phrase patterns whose
 * "%1" places are filled in here, so the order of arguments must agree with the language tables.
 */
#include "present/Summary.h"

#include "present/DataText.h"
#include "present/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {

// A new column without a title stops the build here. The Label column is not counted, as its title
// is SummaryPhrases::labelTitle.
static_assert(SUMMARY_COLUMN_COUNT == std::tuple_size_v<decltype(SummaryPhrases::columnTitles)>);
// wireFaultsText indexes the names by fault kind, so the array has to reach up to Miswire, the
// last kind.
static_assert(std::tuple_size_v<WireFaultNames> == std::size_t(WireFaultKind::Miswire) + 1);

namespace {

constexpr std::string_view NUMERO_SIGN = "\xE2\x84\x96"; // №

// The number after the sign, or 0, which summaryCell takes as "show the report text instead".
// from_chars stops at the first character that is no digit, so "№4 - ERROR" gives 4; a missing
// sign, missing digits, an overflow and numbers below 1 give 0.
int ordinalOf(std::string_view reportText)
{
    if (reportText.substr(0, NUMERO_SIGN.size()) != NUMERO_SIGN)
        return 0;
    reportText.remove_prefix(NUMERO_SIGN.size());
    int number = 0;
    const auto [end, ec] = std::from_chars(reportText.data(), reportText.data() + reportText.size(), number);
    return ec == std::errc() && number > 0 ? number : 0;
}

// `pattern` with each "%1", "%2" ... replaced by the argument of that place.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' at the very end gets '\0' as its neighbour and is copied like any other character.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t place = std::size_t(next - '1');
        // The digit range is tested before `place` counts, since a character below '1' would wrap
        // to a huge index. A place without an argument stays as it is: "%3" with two arguments is
        // copied. One digit is read, so "%12" is the first argument followed by "2".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && place < arguments.size()) {
            // The argument is appended without being searched, so a "%1" inside a standard's or
            // wire's text is not replaced again.
            text.append(arguments.begin()[place]);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Picks the form for a count n, which must not be negative. In English 0 takes the last form, like
// 2.
const std::string& formOf(const CountForms& forms, int n, PluralRule rule)
{
    if (rule == PluralRule::English)
        return n == 1 ? forms.one : forms.many;
    // The last digit alone is not enough, because 11 to 14 take the last form. 21 has last 1 and
    // lastTwo 21 and takes the first form, 11 the last; 122 takes the second, while 112 with
    // lastTwo 12 falls through to the last.
    const int lastTwo = n % 100;
    const int last = n % 10;
    if (last == 1 && lastTwo != 11)
        return forms.one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return forms.few;
    return forms.many;
}

std::string counted(const CountForms& forms, int n, PluralRule rule)
{
    // filled receives views of temporary strings. They live until the end of this full expression,
    // and the result is a string of its own, so nothing dangles; the other calls of filled rely on
    // the same.
    return filled(formOf(forms, n, rule), {std::to_string(n)});
}

std::string marginText(const TestMargins& test, const SummaryPhrases& phrases, std::string_view separator)
{
    // A measured test may still lack a worst margin, when no check had a sample. It then reads
    // like a test not measured.
    if (!test.measured || !test.worst.found())
        return phrases.marginNotMeasured;
    return filled(phrases.marginAt, {formatMargin(test.worst.margin, separator),
                                     formatGeneral(test.worst.frequencyMHz(), separator)});
}

std::string lengthText(const std::optional<float>& length, std::string_view separator)
{
    return length ? formatMeasuredValue(*length, separator) : std::string();
}

std::string wireMapText(const SummaryRow& row, const SummaryPhrases& phrases)
{
    switch (row.verdicts.wireMap) {
    case TestVerdict::Passed:
        return phrases.wireMapCorrect;
    case TestVerdict::Failed:
        // A failed map without a named fault falls back to the general phrase, so the cell does
        // not stay blank.
        return row.wireFaults.empty() ? phrases.wireMapNotCorrect : wireFaultsText(row.wireFaults, phrases);
    case TestVerdict::NotMeasured:
        break;
    }
    return phrases.wireMapNotMeasured;
}

std::string verdictText(ReportVerdict verdict, const SummaryPhrases& phrases)
{
    switch (verdict) {
    case ReportVerdict::Matched:
        return phrases.matched;
    case ReportVerdict::MatchedByTesterRule:
        return phrases.matchedByTesterRule;
    case ReportVerdict::NotMatched:
        return phrases.notMatched;
    case ReportVerdict::Error:
        break;
    }
    return phrases.error;
}

// The standard's range as the phrases put it: "1–100".
std::string rangeText(const FrequencyRange& range, std::string_view separator)
{
    return formatGeneral(range.lowestMHz, separator) + "\u2013" + formatGeneral(range.highestMHz, separator);
}

// The pairs whose resistance the data text shows as ">1000", joined by ", ".
std::string pairsOverResistanceRange(const MeasurementRecord& record)
{
    constexpr std::array<std::string_view, PAIR_COUNT> pairNames = {"TX", "RX", "BI3", "BI4"};
    std::string pairs;
    // Without this flag the resistances were not measured, and their stored values must not be
    // reported.
    if (!(record.flags & FLAG_RESISTANCE))
        return pairs;
    for (std::size_t p = 0; p < PAIR_COUNT; ++p)
        if (record.values().resistances[p] > RESISTANCE_RANGE_OHMS)
            pairs.append(pairs.empty() ? "" : ", ").append(pairNames[p]);
    return pairs;
}

} // namespace

// Fixed English words, independent of the interface language. A match by the tester's rule is
// folded into "matched"; strictVerdictWord turns the same verdict into "not matched".
std::string_view verdictWord(ReportVerdict verdict)
{
    switch (verdict) {
    case ReportVerdict::Matched:
    case ReportVerdict::MatchedByTesterRule:
        return "matched";
    case ReportVerdict::NotMatched:
        return "not matched";
    case ReportVerdict::Error:
        break;
    }
    return "error";
}

std::string_view strictVerdictWord(ReportVerdict verdict)
{
    return verdictWord(verdict == ReportVerdict::MatchedByTesterRule ? ReportVerdict::NotMatched : verdict);
}

bool isMatched(ReportVerdict verdict)
{
    return verdict == ReportVerdict::Matched || verdict == ReportVerdict::MatchedByTesterRule;
}

namespace {

// `matched` covers both kinds of match, so a cable that failed is sorted out first and
// byTesterRuleOnly() then separates the two.
ReportVerdict verdictOf(const CableVerdict& verdicts)
{
    if (!verdicts.matched)
        return ReportVerdict::NotMatched;
    return verdicts.byTesterRuleOnly() ? ReportVerdict::MatchedByTesterRule : ReportVerdict::Matched;
}

} // namespace

// Gives the verdict that summaryRowOf would store, without working out margins, lengths and
// faults. Both go through verdictOf and cableVerdictOf and have to stay in step.
ReportVerdict reportVerdictOf(const MeasurementRecord* record, const Evaluation& evaluation)
{
    if (!record || !record->isGood())
        return ReportVerdict::Error;
    return verdictOf(cableVerdictOf(*record, evaluation));
}

// Fills the part of a row that needs no evaluation. The device number stays empty for a record
// that is missing or not good.
SummaryRow summaryRowTextsOf(std::string_view fileText, std::string_view reportText,
                             const MeasurementRecord* record, const ReportLabel& jobLabel)
{
    SummaryRow row;
    row.jobLabel = jobLabel;
    row.fileText = fileText;
    row.reportText = reportText;
    row.number = ordinalOf(reportText);
    if (record && record->isGood())
        row.deviceNumber = deviceNumberText(*record);
    return row;
}

SummaryRow summaryRowOf(std::string_view fileText, std::string_view reportText,
                        const MeasurementRecord* record, const Evaluation& evaluation,
                        const ReportLabel& jobLabel)
{
    SummaryRow row = summaryRowTextsOf(fileText, reportText, record, jobLabel);
    // These fields depend on the evaluation alone and are set before the early return, so an error
    // row has them too. evaluation.standard must not be null.
    row.rule = evaluation.rule;
    // The range is taken from the NEXT limits, and verdictToolTip shows it for attenuation as
    // well.
    row.range = rangeOf(evaluation.standard->nextLimits());
    row.link = evaluation.link;
    // A length is judged when a link type is chosen and the standard judges lengths; with a link
    // type alone, lengthLine shows the length without a verdict.
    row.lengthJudged = evaluation.link && judgesLength(*evaluation.standard);
    if (!record || !record->isGood())
        return row;
    const MeasurementRecord& r = *record;
    row.verdicts = cableVerdictOf(r, evaluation);
    row.verdict = verdictOf(row.verdicts);
    // Without a cable length the longest is not looked for either, so the two length columns are
    // filled or blank together. Both look at the pairs the evaluation covers.
    row.shortestLength = cableLengthOf(r, evaluation.pairCount());
    if (row.shortestLength) {
        // fmax passes over a length that is not a number.
        float longest = r.values().lengths[0];
        for (int p = 1; p < evaluation.pairCount(); ++p)
            longest = std::fmax(longest, r.values().lengths[std::size_t(p)]);
        row.longestLength = longest;
    }
    row.margins = marginsOf(r, evaluation);
    row.resistanceOverRange = pairsOverResistanceRange(r);
    // Faults are collected for a failed map alone; for other verdicts the list stays empty, and
    // the texts rely on the verdict to tell passed from not measured.
    if (row.verdicts.wireMap == TestVerdict::Failed)
        row.wireFaults = wireMapFaults(r.values().wireMap, evaluation.pairs4);
    return row;
}

// Keeps cables == matched + notMatched: errors are counted apart, and matchedByTesterRule is a
// part of matched, not an addition to it. One row of each verdict gives 3 cables, 2 matched, 1 of
// them by the tester's rule, 1 not matched and 1 error.
void SummaryCounts::add(ReportVerdict verdict)
{
    switch (verdict) {
    case ReportVerdict::Matched:
        ++cables;
        ++matched;
        break;
    case ReportVerdict::MatchedByTesterRule:
        ++cables;
        ++matched;
        ++matchedByTesterRule;
        break;
    case ReportVerdict::NotMatched:
        ++cables;
        ++notMatched;
        break;
    case ReportVerdict::Error:
        ++errors;
        break;
    }
}

void SummaryCounts::add(const SummaryRow& row)
{
    // A row lands in one group. A planned label has no verdict to count, and a superseded report
    // is kept out of the cables so that a retested cable is not counted twice.
    if (row.notTested)
        ++notTested;
    else if (row.jobLabel.superseded)
        ++superseded;
    else
        add(row.verdict);
}

SummaryCounts countsOf(std::span<const SummaryRow> rows)
{
    SummaryCounts counts;
    for (const SummaryRow& row : rows)
        counts.add(row);
    return counts;
}

// The verdict keeps its initial value, so code that handles such rows must ask notTested before it
// looks at the verdict.
SummaryRow notTestedRow(std::string_view label)
{
    SummaryRow row;
    row.jobLabel.label = label;
    row.notTested = true;
    return row;
}

std::vector<SummaryRow> notTestedRows(const std::vector<std::string>& labels)
{
    std::vector<SummaryRow> rows;
    rows.reserve(labels.size());
    for (const std::string& label : labels)
        rows.push_back(notTestedRow(label));
    return rows;
}

std::string summaryCell(const SummaryRow& row, SummaryColumn column, const SummaryPhrases& phrases,
                        std::string_view decimalSeparator)
{
    const bool good = row.verdict != ReportVerdict::Error;
    // A planned label without a report shows its label and "not tested"; the other cells stay
    // blank.
    if (row.notTested && column != SummaryColumn::Label && column != SummaryColumn::Verdict)
        return {};
    switch (column) {
    case SummaryColumn::File:
        return row.fileText;
    case SummaryColumn::Number:
        // The plain number where one could be read, so "№4 - ERROR" shows 4; otherwise the
        // report's own text.
        return row.number > 0 ? std::to_string(row.number) : row.reportText;
    case SummaryColumn::Device:
        return row.deviceNumber;
    case SummaryColumn::WireMap:
        return good ? wireMapText(row, phrases) : std::string();
    case SummaryColumn::ShortestLength:
        // No test for an error is needed here: the lengths of an unjudged row are empty and give
        // an empty cell.
        return lengthText(row.shortestLength, decimalSeparator);
    case SummaryColumn::LongestLength:
        return lengthText(row.longestLength, decimalSeparator);
    case SummaryColumn::NextMargin:
        return good ? marginText(row.margins.next, phrases, decimalSeparator) : std::string();
    case SummaryColumn::NextChecks:
        return good ? checksPassedText(row.margins.next, phrases) : std::string();
    case SummaryColumn::AttenuationMargin:
        return good ? marginText(row.margins.attenuation, phrases, decimalSeparator) : std::string();
    case SummaryColumn::AttenuationChecks:
        return good ? checksPassedText(row.margins.attenuation, phrases) : std::string();
    case SummaryColumn::Verdict:
        if (row.notTested)
            return phrases.notTested;
        // An earlier report keeps its own verdict with the word added, as in "matched,
        // superseded".
        if (row.jobLabel.superseded)
            return verdictText(row.verdict, phrases) + ", " + phrases.superseded;
        return verdictText(row.verdict, phrases);
    case SummaryColumn::Label:
        return row.jobLabel.label;
    }
    return {};
}

std::string countsLine(const SummaryCounts& counts, const SummaryPhrases& phrases)
{
    const PluralRule rule = phrases.plurals;
    std::string matched = counted(phrases.matchedCount, counts.matched, rule);
    // The tester's rule count goes inside the second argument, next to the matched count it is
    // part of: with 5 matched and 2 by that rule, both numbers stand in the place of "%2".
    if (counts.matchedByTesterRule > 0)
        matched.append(", ").append(counted(phrases.byTesterRuleCount, counts.matchedByTesterRule, rule));
    std::string line = filled(phrases.countsLine, {counted(phrases.cables, counts.cables, rule), matched,
                                                   counted(phrases.notMatchedCount, counts.notMatched, rule),
                                                   counted(phrases.errors, counts.errors, rule)});
    // Superseded and untested counts appear when there are some, whereas the four counts of the
    // pattern are shown even at zero.
    if (counts.superseded > 0)
        line.append(", ").append(counted(phrases.supersededCount, counts.superseded, rule));
    if (counts.notTested > 0)
        line.append(", ").append(counted(phrases.notTestedCount, counts.notTested, rule));
    return line;
}

std::string reportsCount(int reports, const SummaryPhrases& phrases)
{
    return counted(phrases.reports, reports, phrases.plurals);
}

// Builds the tip as a headline with the verdict and the standard's name, followed by the tester's
// rule reasons, wire faults, NEXT, attenuation and length in that order. An error row gets no tip.
std::string verdictToolTip(const SummaryRow& row, std::string_view standardName,
                           const DataTextPhrases& dataText, const SummaryPhrases& phrases,
                           std::string_view decimalSeparator)
{
    if (row.verdict == ReportVerdict::Error)
        return {};
    std::string tip = isMatched(row.verdict) ? dataText.cableMatched : dataText.cableNotMatched;
    tip.append(" ").append(standardName);
    if (row.verdict == ReportVerdict::MatchedByTesterRule)
        tip.append(" (").append(phrases.matchedByTesterRule).append(")");
    // The line break goes before the text, so the tip does not end with an empty line.
    const auto line = [&tip](std::string_view text) { tip.append("\n").append(text); };
    // The list is empty unless the cable matched by the tester's rule, so no further condition is
    // needed.
    for (const std::string& reason : testerRuleReasons(row, phrases, decimalSeparator))
        line(reason);
    if (row.verdicts.wireMap == TestVerdict::Failed)
        line(row.wireFaults.empty()
                 ? dataText.wireMapNotCorrect
                 : filled(phrases.wireMapFaults, {wireFaultsText(row.wireFaults, phrases)}));
    const auto test = [&](TestVerdict verdict, const TestMargins& margins, const std::string& failed,
                          const std::string& passed, const std::string& notMeasured) {
        // Without a weakest pair there is nothing for weakest() to return, so such a test reads as
        // not measured even if its verdict says otherwise.
        if (verdict == TestVerdict::NotMeasured || margins.weakestPair < 0) {
            line(notMeasured);
            return;
        }
        const PairChecks& weakest = margins.weakest();
        // Both the failed and the passed pattern take passed checks, checks, worst margin and
        // range as %1 to %4. The checks are the weakest pair's, while the margin is the worst of
        // the whole test.
        line(
            filled(verdict == TestVerdict::Failed ? failed : passed,
                   {std::to_string(weakest.passedInRange), std::to_string(weakest.checksInRange),
                    marginText(margins, phrases, decimalSeparator), rangeText(row.range, decimalSeparator)}));
    };
    test(row.verdicts.next, row.margins.next, phrases.nextFailed, phrases.nextPassed,
         dataText.nextNotMeasured);
    test(row.verdicts.attenuation, row.margins.attenuation, phrases.attenuationFailed,
         phrases.attenuationPassed, dataText.attenuationNotMeasured);
    if (const std::string length = lengthLine(row, phrases, decimalSeparator); !length.empty())
        line(length);
    return tip;
}

// Counts the weakest pair's checks within the standard's range, not its whole walk: 38 passed of
// 40 gives "38 of 40".
std::string checksPassedText(const TestMargins& test, const SummaryPhrases& phrases)
{
    if (!test.measured || test.weakestPair < 0)
        return {};
    const PairChecks& weakest = test.weakest();
    return filled(phrases.checksOf,
                  {std::to_string(weakest.passedInRange), std::to_string(weakest.checksInRange)});
}

std::string wireFaultsText(const std::vector<WireFault>& faults, const SummaryPhrases& phrases)
{
    std::string text;
    for (const WireFault& fault : faults) {
        if (!text.empty())
            text += "; ";
        text += filled(phrases.wireFaults[std::size_t(fault.kind)], {faultWires(fault)});
    }
    return text;
}

// The rule in the interface language, for people; ruleWord gives a fixed English word instead.
std::string ruleName(VerdictRule rule, const SummaryPhrases& phrases)
{
    return rule == VerdictRule::Strict ? phrases.strictRule : phrases.testerRule;
}

std::string_view ruleWord(VerdictRule rule)
{
    return rule == VerdictRule::Strict ? "strict" : "tester";
}

std::vector<std::string> testerRuleReasons(const SummaryRow& row, const SummaryPhrases& phrases,
                                           std::string_view decimalSeparator)
{
    std::vector<std::string> reasons;
    // Other verdicts need no such explanation and give an empty list.
    if (row.verdict != ReportVerdict::MatchedByTesterRule)
        return reasons;
    const auto reason = [&](bool byTesterRule, const TestMargins& test, const std::string& name) {
        if (!byTesterRule || test.weakestPair < 0)
            return;
        const PairChecks& weakest = test.weakest();
        reasons.push_back(
            filled(phrases.testerRuleReason,
                   {std::to_string(weakest.checksInRange - weakest.passedInRange),
                    std::to_string(weakest.checksInRange), name, rangeText(row.range, decimalSeparator)}));
    };
    // One reason per test that passed by the tester's rule, NEXT before attenuation; testNames has
    // the same order.
    reason(row.verdicts.nextByTesterRule, row.margins.next, phrases.testNames[0]);
    reason(row.verdicts.attenuationByTesterRule, row.margins.attenuation, phrases.testNames[1]);
    return reasons;
}

// States the shortest length in one of three forms: shown without judgement, passed or failed. It
// is empty without a link type, without a length or for an error, and verdictToolTip then leaves
// the line out.
std::string lengthLine(const SummaryRow& row, const SummaryPhrases& phrases,
                       std::string_view decimalSeparator)
{
    if (!row.link || !row.shortestLength || row.verdict == ReportVerdict::Error)
        return {};
    const std::string length = formatMeasuredValue(*row.shortestLength, decimalSeparator);
    if (!row.lengthJudged)
        return filled(phrases.lengthShown, {length});
    // linkNames holds the permanent link at 0 and the channel at 1.
    const std::string& link = phrases.linkNames[*row.link == LinkType::Channel ? 1 : 0];
    return filled(row.verdicts.length == TestVerdict::Failed ? phrases.lengthFailed : phrases.lengthPassed,
                  {length, formatGeneral(lengthLimitOf(*row.link), decimalSeparator), link});
}

// Takes the range from the standard, not from a row, so it needs no report. The source is the same
// as for SummaryRow::range, the NEXT limits.
std::string marginRangeText(const CablingStandard& standard, const SummaryPhrases& phrases,
                            std::string_view decimalSeparator)
{
    const FrequencyRange range = rangeOf(standard.nextLimits());
    return filled(phrases.marginRange, {formatGeneral(range.lowestMHz, decimalSeparator),
                                        formatGeneral(range.highestMHz, decimalSeparator)});
}

std::string formatMargin(double margin, std::string_view decimalSeparator)
{
    // formatGeneral has the words for infinity and NaN.
    if (!std::isfinite(margin))
        return formatGeneral(margin, decimalSeparator);
    // Fixed with one decimal rounds the exact value and keeps the sign of a value just below zero.
    char buffer[64];
    // -0.04 becomes "-0.0" and 0.04 becomes "0.0", so a narrowly missed limit can still be told
    // from a narrowly kept one.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, margin, std::chars_format::fixed, 1);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // to_chars writes '.' in every locale. The separator replaces that single character and may be
    // longer than one byte.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

// The pattern is passed in by itself, so the caller chooses its language without a whole phrase
// table. "BI3, BI4" in "resistance %1 over 1000 Ohm" gives "resistance BI3, BI4 over 1000 Ohm";
// with no pair over the range the remark is empty.
std::string remarksOf(const SummaryRow& row, std::string_view resistanceOver)
{
    return row.resistanceOverRange.empty() ? std::string()
                                           : filled(resistanceOver, {row.resistanceOverRange});
}

} // namespace kv
