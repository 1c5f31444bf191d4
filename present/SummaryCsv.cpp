/*
 * Turns summary rows into CSV text in two layouts, a plain one and one for a job, which puts the
 * label first and two more fields ahead of the judgement. Headers and rows come from separate
 * functions that have to agree in count and order: rowFields supplies the first fourteen fields
 * and appendJudgement the last three, in both layouts. Finished fields go through appendLine,
 * which quotes and joins them, so the builders above it hand over raw text. No state is kept
 * between calls.
 */
#include "present/SummaryCsv.h"

#include "present/NumberFormat.h"
#include "present/Utf8.h"

#include <vector>

namespace kv {

namespace {

constexpr std::string_view POINT = ".";
constexpr std::string_view LINE_END = "\r\n";

// The quoting test runs on the text validUtf8 returns, so it examines exactly what is written.
// Inner quotes are doubled: the field a"b,c comes out as "a""b,c".
void appendField(std::string& out, std::string_view field)
{
    const std::string text = validUtf8(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendLine(std::string& out, const std::vector<std::string>& fields)
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first)
            out += ',';
        first = false;
        appendField(out, field);
    }
    out += LINE_END;
}

// NotMeasured leaves the switch and shares the final return, so a value outside the enumeration
// would also read "not measured".
std::string wireMapWord(TestVerdict verdict)
{
    switch (verdict) {
    case TestVerdict::Passed:
        return "correct";
    case TestVerdict::Failed:
        return "not correct";
    case TestVerdict::NotMeasured:
        break;
    }
    return "not measured";
}

std::string lengthField(const std::optional<float>& length)
{
    return length ? formatMeasuredValue(*length, POINT) : std::string();
}

// Empty unless the test was measured and a worst margin was found. frequencyField has the same
// condition, so the dB and MHz columns are filled or empty together.
std::string marginField(const TestMargins& test)
{
    return test.measured && test.worst.found() ? formatMargin(test.worst.margin, POINT) : std::string();
}

std::string frequencyField(const TestMargins& test)
{
    return test.measured && test.worst.found() ? formatGeneral(test.worst.frequencyMHz(), POINT)
                                               : std::string();
}

std::string checksField(const TestMargins& test)
{
    // A negative weakestPair means there is no pair to report, so this check has to come before
    // weakest() is called.
    if (!test.measured || test.weakestPair < 0)
        return {};
    return std::to_string(test.weakest().passedInRange) + "/" + std::to_string(test.weakest().checksInRange);
}

std::string faultsField(const SummaryRow& row)
{
    if (row.verdicts.wireMap == TestVerdict::NotMeasured)
        return "not measured";
    return row.verdicts.wireMap == TestVerdict::Failed ? faultCodes(row.wireFaults) : std::string();
}

// The fields every summary's header ends with: what the rows are judged by.
constexpr std::size_t JUDGEMENT_FIELDS = 3;

// The remarks column's words for a resistance the tester marks out of its range.
constexpr std::string_view RESISTANCE_OVER = "resistance %1 over 1000 Ohm";

// The order is binding: rowFields and appendJudgement fill these columns by position, and
// jobSummaryCsvHeader relies on the last JUDGEMENT_FIELDS names being the judgement ones.
std::vector<std::string> headerFields()
{
    return {"file",
            "number",
            "device",
            "wire map",
            "shortest length m",
            "longest length m",
            "NEXT worst margin dB",
            "NEXT worst margin MHz",
            "attenuation worst margin dB",
            "attenuation worst margin MHz",
            "verdict",
            "NEXT checks passed",
            "attenuation checks passed",
            "wire map faults",
            "strict verdict",
            "rule",
            "remarks"};
}

// A row's fields up to its wire map faults.
std::vector<std::string> rowFields(const SummaryRow& row)
{
    const std::string number = row.number > 0 ? std::to_string(row.number) : std::string();
    std::string file = spreadsheetSafe(row.fileText);
    // Planned labels not tested take this branch too, through the default verdict Error. The empty
    // strings keep the row at fourteen fields, so later columns stay aligned.
    if (row.verdict == ReportVerdict::Error)
        return {std::move(file),
                number,
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                row.notTested ? "not tested" : std::string(verdictWord(row.verdict)),
                "",
                "",
                ""};
    const RecordMargins& m = row.margins;
    return {std::move(file),
            number,
            spreadsheetSafe(row.deviceNumber),
            wireMapWord(row.verdicts.wireMap),
            lengthField(row.shortestLength),
            lengthField(row.longestLength),
            marginField(m.next),
            frequencyField(m.next),
            marginField(m.attenuation),
            frequencyField(m.attenuation),
            std::string(verdictWord(row.verdict)),
            checksField(m.next),
            checksField(m.attenuation),
            faultsField(row)};
}

// The strict rule's verdict, the rule the verdict column judged by and the remarks; empty for a label
// not tested.
void appendJudgement(std::vector<std::string>& fields, const SummaryRow& row)
{
    if (row.notTested) {
        // As many empty fields as JUDGEMENT_FIELDS, so the line stays as long as the header.
        fields.insert(fields.end(), {"", "", ""});
        return;
    }
    fields.emplace_back(strictVerdictWord(row.verdict));
    fields.emplace_back(ruleWord(row.rule));
    fields.push_back(remarksOf(row, RESISTANCE_OVER));
}

} // namespace

// Only the first character decides: "-12" becomes "'-12", while "A-12" stays as it is. Margins are
// not passed through here, so a negative one remains a plain number.
std::string spreadsheetSafe(std::string_view text)
{
    std::string safe;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        safe += '\'';
    safe += text;
    return safe;
}

std::string summaryCsvHeader()
{
    std::string out;
    appendLine(out, headerFields());
    return out;
}

std::string summaryCsvLines(std::span<const SummaryRow> rows)
{
    std::string out;
    for (const SummaryRow& row : rows) {
        std::vector<std::string> fields = rowFields(row);
        appendJudgement(fields, row);
        appendLine(out, fields);
    }
    return out;
}

std::string jobSummaryCsvHeader()
{
    std::vector<std::string> fields{"label"};
    for (std::string& field : headerFields())
        fields.push_back(std::move(field));
    // Cuts the three judgement names off the end so that "tested" and "superseded" can go before
    // them: 18 names with the label, 15 after the cut, 20 in the end.
    fields.resize(fields.size() - JUDGEMENT_FIELDS);
    fields.insert(fields.end(), {"tested", "superseded", "strict verdict", "rule", "remarks"});
    std::string out;
    appendLine(out, fields);
    return out;
}

std::string jobSummaryCsvLines(std::span<const SummaryRow> rows)
{
    std::string out;
    for (const SummaryRow& row : rows) {
        std::vector<std::string> fields{spreadsheetSafe(row.jobLabel.label)};
        for (std::string& field : rowFields(row))
            fields.push_back(std::move(field));
        // These two go in before appendJudgement, matching the header: 1 label, 14 row fields, 2
        // here and 3 of judgement make 20.
        fields.push_back(row.jobLabel.tested);
        fields.push_back(row.notTested ? "" : row.jobLabel.superseded ? "yes" : "no");
        appendJudgement(fields, row);
        appendLine(out, fields);
    }
    return out;
}

} // namespace kv
