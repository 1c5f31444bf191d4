/*
 * Builds JSON by appending text to one string owned by the caller, with no document tree in
 * between, so the order of calls is the order of the output. jsonFileOpening starts a file's
 * object and leaves both the object and its entries array open. The caller then adds entries with
 * appendJsonEntry and closes both with "]}". An entry is judged through summaryRowOf; verdicts,
 * faults and margins are read from that row, and the measured values straight from the record.
 * Text from outside goes through appendString, while the literals written directly are already
 * valid JSON.
 */
#include "present/ReportJson.h"

#include "present/DataText.h"
#include "present/Summary.h"
#include "present/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace kv {

namespace {

// A JSON string; bytes that are not UTF-8 (a file name may hold any) become U+FFFD. Control
// characters (DEL and C1 too, which a terminal may obey) are written as escapes.
void appendString(std::string& out, std::string_view s)
{
    out += '"';
    while (!s.empty()) {
        const unsigned char b = static_cast<unsigned char>(s[0]);
        const std::size_t n = utf8SequenceLength(s);
        // A length of 0 means the bytes here form no valid sequence. One byte is dropped, not
        // more, so decoding resumes at the next byte: 'a', FF, 'b' becomes a, U+FFFD, b.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            s.remove_prefix(1);
            continue;
        }
        if (b == '"' || b == '\\') {
            out += '\\';
            out += char(b);
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\t') {
            out += "\\t";
        } else if (startsWithControl(s)) {
            const unsigned value =
                n == 1 ? b : ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[1]) & 0x3Fu);
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
            out += buffer;
        } else {
            out.append(s.substr(0, n));
        }
        s.remove_prefix(n);
    }
    out += '"';
}

// Shortest digits that read back to the same value; JSON has no words for the non-finite ones.
template <typename Real> void appendReal(std::string& out, Real value)
{
    // The non-finite values are written as strings, so a script must expect either a number or one
    // of these three words in such a place.
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value < 0 ? "\"-Infinity\"" : "\"Infinity\"";
    } else {
        char buffer[64];
        // The overload follows Real, so a float gets the digits a float needs: 12.7f is written
        // 12.7, not 12.699999809. to_chars ignores the C locale, which keeps the decimal point a
        // '.' as JSON demands.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, ec == std::errc() ? end : buffer);
    }
}

// Two lowercase digits per byte, high half first: A5 becomes "a5". Elements are converted to
// std::uint8_t before the shift, so a char of a path above 0x7F still gives indexes from 0 to 15.
template <typename Bytes> void appendHex(std::string& out, const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    out += '"';
}

template <typename Values> void appendArray(std::string& out, const Values& values)
{
    out += '[';
    bool first = true;
    for (const auto& v : values) {
        if (!first)
            out += ',';
        first = false;
        // The branch is chosen at compile time by element type. Integers print as numbers, so an
        // int8_t sample of -70 becomes -70; whatever is not arithmetic is taken as a range itself
        // and recurses, which turns an array of arrays into nested JSON arrays.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>)
            appendReal(out, v);
        else if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>)
            out += std::to_string(int(v));
        else
            appendArray(out, v);
    }
    out += ']';
}

// Writes the value arrays whatever the flags say. A script has to look at the flags or the
// verdicts to know whether a test was measured at all.
void appendRecord(std::string& out, const MeasurementRecord& r)
{
    out += "{\"tag\":";
    appendHex(out, r.tag);
    out += ",\"deviceNumber\":";
    appendHex(out, r.deviceNumber);
    out += ",\"deviceNumberText\":";
    appendString(out, deviceNumberText(r));
    out += ",\"flags\":" + std::to_string(r.flags);
    out += ",\"velocityFactor\":";
    appendReal(out, r.velocityFactor);
    out += ",\"errorLine\":" + std::to_string(r.errorLine);
    out += ",\"lengths\":";
    appendArray(out, r.values().lengths);
    out += ",\"resistances\":";
    appendArray(out, r.values().resistances);
    out += ",\"noise\":";
    appendArray(out, r.values().noise);
    out += ",\"wireMap\":";
    appendArray(out, r.values().wireMap);
    out += ",\"lengthTrace\":";
    appendArray(out, r.values().lengthTrace);
    out += ",\"next\":";
    appendArray(out, r.values().next);
    out += ",\"attenuation\":";
    appendArray(out, r.values().attenuation);
    out += ",\"terminator\":";
    appendHex(out, r.terminator);
    out += '}';
}

// Indexed by pair number, the same index as TestMargins::pairs. Scripts see these words, and
// pairsOverResistanceRange in Summary.cpp uses the same ones.
constexpr const char* PAIR_NAMES[PAIR_COUNT] = {"TX", "RX", "BI3", "BI4"};

// The words carry their own quotes, so the caller can append them raw, in the same place as a bare
// null.
const char* testWord(TestVerdict verdict)
{
    switch (verdict) {
    case TestVerdict::Passed:
        return "\"passed\"";
    case TestVerdict::Failed:
        return "\"failed\"";
    case TestVerdict::NotMeasured:
        break;
    }
    return "\"not measured\"";
}

// An error row was not judged, so its tests become null instead of showing initial values. The two
// cable words are still written and then read "error".
void appendVerdicts(std::string& out, const SummaryRow& row)
{
    const bool good = row.verdict != ReportVerdict::Error;
    out += "{\"wireMap\":";
    out += good ? testWord(row.verdicts.wireMap) : "null";
    out += ",\"next\":";
    out += good ? testWord(row.verdicts.next) : "null";
    out += ",\"attenuation\":";
    out += good ? testWord(row.verdicts.attenuation) : "null";
    // Without a judged length the key is left out altogether, which differs from the null of an
    // unreadable entry.
    if (row.lengthJudged) {
        out += ",\"length\":";
        out += good ? testWord(row.verdicts.length) : "null";
    }
    out += ",\"cable\":";
    appendString(out, verdictWord(row.verdict));
    out += ",\"strictCable\":";
    appendString(out, strictVerdictWord(row.verdict));
    out += '}';
}

// A margin in dB to the hundredth: the margins are sums of table values, whose shortest forms would
// read -0.29999999999999716.
void appendMargin(std::string& out, double margin)
{
    // -0.29999999999999716 * 100 rounds to -30, and -30 / 100 prints as -0.3. Non-finite margins
    // skip the rounding and reach appendReal as they are.
    appendReal(out, std::isfinite(margin) ? std::round(margin * 100) / 100 : margin);
}

// {"dB":-0.6,"MHz":24}; null when no check had a sample.
void appendWorst(std::string& out, const WorstMargin& worst)
{
    if (!worst.found()) {
        out += "null";
        return;
    }
    out += "{\"dB\":";
    appendMargin(out, worst.margin);
    out += ",\"MHz\":";
    appendReal(out, worst.frequencyMHz());
    out += '}';
}

// A negative number stands for no pair. Other values index PAIR_NAMES unchecked and must be below
// PAIR_COUNT.
void appendPairName(std::string& out, int pair)
{
    if (pair >= 0)
        appendString(out, PAIR_NAMES[pair]);
    else
        out += "null";
}

// The test's worst margin with its pair, the checks its weakest pair passed, and each pair walked with
// its checks (all of the walk, and those within the table's range); null when the test was not
// measured.
void appendTest(std::string& out, const TestMargins& test)
{
    if (!test.measured) {
        out += "null";
        return;
    }
    out += "{\"worst\":";
    appendWorst(out, test.worst);
    out += ",\"worstPair\":";
    appendPairName(out, test.worstPair);
    out += ",\"checksPassed\":";
    // weakest() is asked for after this test, because a negative weakestPair names no pair. The
    // pair here can differ from worstPair: one goes by checks, the other by margin.
    if (test.weakestPair >= 0) {
        out += "{\"pair\":";
        appendPairName(out, test.weakestPair);
        out += ",\"passed\":" + std::to_string(test.weakest().passedInRange) +
               ",\"checks\":" + std::to_string(test.weakest().checksInRange) + "}";
    } else {
        out += "null";
    }
    out += ",\"pairs\":[";
    for (int p = 0; p < test.pairCount; ++p) {
        const PairChecks& pair = test.pairs[std::size_t(p)];
        out += p ? ",{\"pair\":" : "{\"pair\":";
        appendString(out, PAIR_NAMES[p]);
        out += ",\"checks\":" + std::to_string(pair.checks) + ",\"passed\":" + std::to_string(pair.passed);
        out += ",\"checksInRange\":" + std::to_string(pair.checksInRange) +
               ",\"passedInRange\":" + std::to_string(pair.passedInRange);
        out += ",\"passShare\":";
        appendReal(out, pair.passShare());
        out += ",\"worst\":";
        appendWorst(out, pair.worst);
        out += '}';
    }
    out += "]}";
}

// The wire map's faults in the words of the CSV: an empty list for a correct map, null for one not
// measured or an entry that could not be read.
void appendFaults(std::string& out, const SummaryRow& row)
{
    // The verdict comes first, since the tests of an error row hold nothing judged. summaryRowOf
    // collects faults for a failed map alone, so a passed one leaves the loop idle and gives [].
    if (row.verdict == ReportVerdict::Error || row.verdicts.wireMap == TestVerdict::NotMeasured) {
        out += "null";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < row.wireFaults.size(); ++i) {
        if (i)
            out += ',';
        appendString(out, faultCode(row.wireFaults[i]));
    }
    out += ']';
}

// Starts with a comma, so it must follow a member already written into an open object.
void appendJudgement(std::string& out, const SummaryRow& row)
{
    out += ",\"verdicts\":";
    appendVerdicts(out, row);
    out += ",\"wireMapFaults\":";
    appendFaults(out, row);
    out += ",\"margins\":";
    if (row.verdict == ReportVerdict::Error) {
        out += "null";
        return;
    }
    out += "{\"next\":";
    appendTest(out, row.margins.next);
    out += ",\"attenuation\":";
    appendTest(out, row.margins.attenuation);
    out += '}';
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    appendString(out, text);
}

// An empty span gives [].
void appendJsonStrings(std::string& out, std::span<const std::string> texts)
{
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        appendString(out, texts[i]);
    }
    out += ']';
}

std::string jsonFileOpening(std::string_view path, std::string_view name, const std::string* unreadReason)
{
    std::string out = "{\"path\":";
    appendString(out, path);
    // The texts differ when validUtf8 had to replace something. `path` has then lost those bytes
    // to U+FFFD, and the hex form is the way back to the real file name.
    if (validUtf8(path) != path) {
        out += ",\"pathBytes\":";
        appendHex(out, path);
    }
    out += ",\"name\":";
    appendString(out, name);
    out += unreadReason ? ",\"read\":false" : ",\"read\":true";
    if (unreadReason) {
        out += ",\"reason\":";
        appendString(out, *unreadReason);
    }
    // The array is opened for an unread file too, so the caller closes both kinds of file in the
    // same way.
    out += ",\"entries\":[";
    return out;
}

// Writes one complete object and no separator; the comma between two entries is the caller's.
void appendJsonEntry(std::string& out, const JsonEntry& entry, const Evaluation& evaluation)
{
    out += "{\"text\":";
    appendString(out, entry.text);
    out += entry.error ? ",\"error\":true" : ",\"error\":false";
    out += ",\"errorLine\":" + std::to_string(entry.errorLine);
    if (const ReportLabel* mark = entry.mark) {
        out += ",\"label\":";
        if (mark->label.empty())
            out += "null";
        else
            appendString(out, mark->label);
        out += ",\"tested\":";
        if (mark->tested.empty())
            out += "null";
        else
            appendString(out, mark->tested);
        out += mark->superseded ? ",\"superseded\":true" : ",\"superseded\":false";
    }
    // The file text is left empty because appendJudgement does not use it. A null record gives an
    // error row, hence null tests and margins.
    appendJudgement(out, summaryRowOf({}, entry.text, entry.record, evaluation));
    out += ",\"record\":";
    // The record is written when the pointer is set, even if isGood() fails and the verdicts above
    // say error.
    if (entry.record)
        appendRecord(out, *entry.record);
    else
        out += "null";
    out += '}';
}

} // namespace kv
