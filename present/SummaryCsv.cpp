#include "present/SummaryCsv.h"

#include "present/NumberFormat.h"
#include "present/Utf8.h"

#include <initializer_list>

namespace kv {

namespace {

constexpr std::string_view POINT = ".";
constexpr std::string_view LINE_END = "\r\n";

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

void appendLine(std::string& out, std::initializer_list<std::string_view> fields)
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
    if (!test.measured || test.weakestPair < 0)
        return {};
    return std::to_string(test.weakest().passed) + "/" + std::to_string(test.weakest().checks);
}

std::string faultsField(const SummaryRow& row)
{
    if (row.verdicts.wireMap == TestVerdict::NotMeasured)
        return "not measured";
    return row.verdicts.wireMap == TestVerdict::Failed ? faultCodes(row.wireFaults) : std::string();
}

} // namespace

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
    appendLine(out, {"file", "number", "device", "wire map", "shortest length m", "longest length m",
                     "NEXT worst margin dB", "NEXT worst margin MHz", "attenuation worst margin dB",
                     "attenuation worst margin MHz", "verdict", "NEXT checks passed",
                     "attenuation checks passed", "wire map faults"});
    return out;
}

std::string summaryCsvLines(std::span<const SummaryRow> rows)
{
    std::string out;
    for (const SummaryRow& row : rows) {
        const std::string number = row.number > 0 ? std::to_string(row.number) : std::string();
        const std::string file = spreadsheetSafe(row.fileText);
        if (row.verdict == ReportVerdict::Error) {
            appendLine(out, {file, number, "", "", "", "", "", "", "", "",
                             row.notTested ? "not tested" : verdictWord(row.verdict), "", "", ""});
            continue;
        }
        const RecordMargins& m = row.margins;
        appendLine(out, {file, number, spreadsheetSafe(row.deviceNumber), wireMapWord(row.verdicts.wireMap),
                         lengthField(row.shortestLength), lengthField(row.longestLength), marginField(m.next),
                         frequencyField(m.next), marginField(m.attenuation), frequencyField(m.attenuation),
                         verdictWord(row.verdict), checksField(m.next), checksField(m.attenuation),
                         faultsField(row)});
    }
    return out;
}

std::string jobSummaryCsvHeader()
{
    std::string out = "label,";
    out += summaryCsvHeader();
    out.insert(out.size() - LINE_END.size(), ",tested,superseded");
    return out;
}

std::string jobSummaryCsvLines(std::span<const SummaryRow> rows)
{
    std::string out;
    for (const SummaryRow& row : rows) {
        appendField(out, spreadsheetSafe(row.jobLabel.label));
        out += ',';
        out += summaryCsvLines({&row, 1});
        out.resize(out.size() - LINE_END.size());
        out += ',';
        appendField(out, row.jobLabel.tested);
        out += row.notTested ? "," : row.jobLabel.superseded ? ",yes" : ",no";
        out += LINE_END;
    }
    return out;
}

} // namespace kv
