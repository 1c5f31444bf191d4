#include "present/Summary.h"

#include "present/DataText.h"
#include "present/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {

static_assert(SUMMARY_COLUMN_COUNT == std::tuple_size_v<decltype(SummaryPhrases::columnTitles)>);

namespace {

constexpr std::string_view NUMERO_SIGN = "\xE2\x84\x96"; // №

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
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t place = std::size_t(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && place < arguments.size()) {
            text.append(arguments.begin()[place]);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

const std::string& formOf(const CountForms& forms, int n, PluralRule rule)
{
    if (rule == PluralRule::English)
        return n == 1 ? forms.one : forms.many;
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
    return filled(formOf(forms, n, rule), {std::to_string(n)});
}

std::string marginText(const TestMargins& test, const SummaryPhrases& phrases, std::string_view separator)
{
    if (!test.measured || !test.worst.found())
        return phrases.marginNotMeasured;
    return filled(phrases.marginAt, {formatMargin(test.worst.margin, separator),
                                     formatGeneral(test.worst.frequencyMHz(), separator)});
}

std::string lengthText(const std::optional<float>& length, std::string_view separator)
{
    return length ? formatMeasuredValue(*length, separator) : std::string();
}

std::string wireMapText(TestVerdict verdict, const SummaryPhrases& phrases)
{
    switch (verdict) {
    case TestVerdict::Passed:
        return phrases.wireMapCorrect;
    case TestVerdict::Failed:
        return phrases.wireMapNotCorrect;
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
    case ReportVerdict::NotMatched:
        return phrases.notMatched;
    case ReportVerdict::Error:
        break;
    }
    return phrases.error;
}

} // namespace

std::string_view verdictWord(ReportVerdict verdict)
{
    switch (verdict) {
    case ReportVerdict::Matched:
        return "matched";
    case ReportVerdict::NotMatched:
        return "not matched";
    case ReportVerdict::Error:
        break;
    }
    return "error";
}

ReportVerdict reportVerdictOf(const MeasurementRecord* record, const Evaluation& evaluation)
{
    if (!record || !record->isGood())
        return ReportVerdict::Error;
    return cableVerdictOf(*record, evaluation).matched ? ReportVerdict::Matched : ReportVerdict::NotMatched;
}

SummaryRow summaryRowOf(std::string_view fileText, std::string_view reportText,
                        const MeasurementRecord* record, const Evaluation& evaluation)
{
    SummaryRow row;
    row.fileText = fileText;
    row.reportText = reportText;
    row.number = ordinalOf(reportText);
    if (!record || !record->isGood())
        return row;
    const MeasurementRecord& r = *record;
    row.deviceNumber = deviceNumberText(r);
    row.verdicts = cableVerdictOf(r, evaluation);
    row.verdict = row.verdicts.matched ? ReportVerdict::Matched : ReportVerdict::NotMatched;
    if (r.flags & FLAG_LENGTH) {
        // fmin and fmax pass over a length that is not a number.
        float shortest = r.values().lengths[0];
        float longest = r.values().lengths[0];
        for (int p = 1; p < evaluation.pairCount(); ++p) {
            shortest = std::fmin(shortest, r.values().lengths[std::size_t(p)]);
            longest = std::fmax(longest, r.values().lengths[std::size_t(p)]);
        }
        row.shortestLength = shortest;
        row.longestLength = longest;
    }
    row.margins = marginsOf(r, evaluation);
    return row;
}

void SummaryCounts::add(ReportVerdict verdict)
{
    switch (verdict) {
    case ReportVerdict::Matched:
        ++cables;
        ++matched;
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

SummaryCounts countsOf(std::span<const SummaryRow> rows)
{
    SummaryCounts counts;
    for (const SummaryRow& row : rows)
        counts.add(row.verdict);
    return counts;
}

std::string summaryCell(const SummaryRow& row, SummaryColumn column, const SummaryPhrases& phrases,
                        std::string_view decimalSeparator)
{
    const bool good = row.verdict != ReportVerdict::Error;
    switch (column) {
    case SummaryColumn::File:
        return row.fileText;
    case SummaryColumn::Number:
        return row.number > 0 ? std::to_string(row.number) : row.reportText;
    case SummaryColumn::Device:
        return row.deviceNumber;
    case SummaryColumn::WireMap:
        return good ? wireMapText(row.verdicts.wireMap, phrases) : std::string();
    case SummaryColumn::ShortestLength:
        return lengthText(row.shortestLength, decimalSeparator);
    case SummaryColumn::LongestLength:
        return lengthText(row.longestLength, decimalSeparator);
    case SummaryColumn::NextMargin:
        return good ? marginText(row.margins.next, phrases, decimalSeparator) : std::string();
    case SummaryColumn::AttenuationMargin:
        return good ? marginText(row.margins.attenuation, phrases, decimalSeparator) : std::string();
    case SummaryColumn::Verdict:
        return verdictText(row.verdict, phrases);
    }
    return {};
}

std::string countsLine(const SummaryCounts& counts, const SummaryPhrases& phrases)
{
    const PluralRule rule = phrases.plurals;
    return filled(phrases.countsLine, {counted(phrases.cables, counts.cables, rule),
                                       counted(phrases.matchedCount, counts.matched, rule),
                                       counted(phrases.notMatchedCount, counts.notMatched, rule),
                                       counted(phrases.errors, counts.errors, rule)});
}

std::string reportsCount(int reports, const SummaryPhrases& phrases)
{
    return counted(phrases.reports, reports, phrases.plurals);
}

std::string failureToolTip(const SummaryRow& row, std::string_view standardName,
                           const DataTextPhrases& dataText, const SummaryPhrases& phrases,
                           std::string_view decimalSeparator)
{
    if (row.verdict != ReportVerdict::NotMatched)
        return {};
    std::string tip = dataText.cableNotMatched;
    tip.append(" ").append(standardName);
    const auto line = [&tip](std::string_view text) { tip.append("\n").append(text); };
    if (row.verdicts.wireMap == TestVerdict::Failed)
        line(dataText.wireMapNotCorrect);
    const auto test = [&](TestVerdict verdict, const TestMargins& margins, const std::string& failed,
                          const std::string& notMeasured) {
        if (verdict == TestVerdict::Failed)
            line(filled(failed, {marginText(margins, phrases, decimalSeparator)}));
        else if (verdict == TestVerdict::NotMeasured)
            line(notMeasured);
    };
    test(row.verdicts.next, row.margins.next, phrases.nextFailed, dataText.nextNotMeasured);
    test(row.verdicts.attenuation, row.margins.attenuation, phrases.attenuationFailed,
         dataText.attenuationNotMeasured);
    return tip;
}

std::string formatMargin(double margin, std::string_view decimalSeparator)
{
    if (!std::isfinite(margin))
        return formatGeneral(margin, decimalSeparator);
    // Fixed with one decimal rounds the exact value and keeps the sign of a value just below zero.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, margin, std::chars_format::fixed, 1);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace kv
