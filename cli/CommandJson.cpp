// kabview-cli json: the reports of files as the reader leaves them, with their verdicts, pass shares
// and worst margins, for scripts.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "model/Evaluation.h"
#include "present/DataText.h"
#include "present/Summary.h"
#include "present/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--strict", "--job", nullptr};

// Bytes gathered before they are written out.
constexpr std::size_t OUTPUT_CHUNK = 1 << 16;

// A JSON string; bytes that are not UTF-8 (a file name may hold any) become U+FFFD. Control
// characters (DEL and C1 too, which a terminal may obey) are written as escapes.
void appendString(std::string& out, std::string_view s)
{
    out += '"';
    while (!s.empty()) {
        const unsigned char b = static_cast<unsigned char>(s[0]);
        const std::size_t n = utf8SequenceLength(s);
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
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value < 0 ? "\"-Infinity\"" : "\"Infinity\"";
    } else {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, ec == std::errc() ? end : buffer);
    }
}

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
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>)
            appendReal(out, v);
        else if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>)
            out += std::to_string(int(v));
        else
            appendArray(out, v);
    }
    out += ']';
}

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

constexpr const char* PAIR_NAMES[PAIR_COUNT] = {"TX", "RX", "BI3", "BI4"};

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

void appendVerdicts(std::string& out, const SummaryRow& row)
{
    const bool good = row.verdict != ReportVerdict::Error;
    out += "{\"wireMap\":";
    out += good ? testWord(row.verdicts.wireMap) : "null";
    out += ",\"next\":";
    out += good ? testWord(row.verdicts.next) : "null";
    out += ",\"attenuation\":";
    out += good ? testWord(row.verdicts.attenuation) : "null";
    out += ",\"cable\":";
    appendString(out, verdictWord(row.verdict));
    out += '}';
}

// A margin in dB to the hundredth: the margins are sums of table values, whose shortest forms would
// read -0.29999999999999716.
void appendMargin(std::string& out, double margin)
{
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
    if (test.weakestPair >= 0) {
        out += "{\"pair\":";
        appendPairName(out, test.weakestPair);
        out += ",\"passed\":" + std::to_string(test.weakest().passed) +
               ",\"checks\":" + std::to_string(test.weakest().checks) + "}";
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

// Writes one file's object, entry by entry, so that a file of millions of entries is never held
// whole as text; false when the output could not be written.
// Its `entries`, or the `failure` that kept it from being read. With a job's `marks` (one per entry),
// each entry says its label, test time and whether it is superseded.
bool writeFile(const std::string& path, const ReportScan& entries, const Failure* failure,
               const Evaluation& evaluation, const std::vector<ReportMark>* marks = nullptr)
{
    std::string out = "{\"path\":";
    appendString(out, path);
    // A path that is not UTF-8 loses bytes in "path": its bytes keep the file findable.
    if (validUtf8(path) != path) {
        out += ",\"pathBytes\":";
        appendHex(out, path);
    }
    out += ",\"name\":";
    appendString(out, fileNameOf(path));
    out += failure ? ",\"read\":false" : ",\"read\":true";
    if (failure) {
        out += ",\"reason\":";
        appendString(out, failureMessage(*failure));
    }
    out += ",\"entries\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ReportEntry& e = entries[i];
        out += i ? ",\n{\"text\":" : "\n{\"text\":";
        appendString(out, e.text());
        out += e.isError() ? ",\"error\":true" : ",\"error\":false";
        out += ",\"errorLine\":" + std::to_string(e.errorLine);
        if (marks) {
            const ReportMark& mark = (*marks)[i];
            out += ",\"label\":";
            if (mark.label.empty())
                out += "null";
            else
                appendString(out, mark.label);
            out += ",\"tested\":";
            if (mark.tested.empty())
                out += "null";
            else
                appendString(out, mark.tested);
            out += mark.superseded ? ",\"superseded\":true" : ",\"superseded\":false";
        }
        // Judged afresh: a binary file's records keep the verdict bits they were saved with.
        appendJudgement(out, summaryRowOf({}, e.text(), e.record, evaluation));
        out += ",\"record\":";
        if (e.record)
            appendRecord(out, *e.record);
        else
            out += "null";
        out += '}';
        if (out.size() >= OUTPUT_CHUNK) {
            if (!writeOut(out))
                return false;
            out.clear();
        }
    }
    out += "]}";
    return writeOut(out);
}

void appendStrings(std::string& out, const std::vector<std::string>& texts)
{
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        appendString(out, texts[i]);
    }
    out += ']';
}

// The job of --job: its details, planned labels and the labels not tested, then its files with
// each report's label, test time and whether a retest superseded it.
int runJob(const CliOptions& o)
{
    int status = EXIT_OK;
    std::optional<LoadedJob> loaded = loadJobOption(o, status);
    if (!loaded)
        return status;
    const LoadedJob& job = *loaded;
    const JobDetails& d = job.job.details;
    std::string out = "{\"standard\":" + std::to_string(job.job.standard) +
                      ",\"pairs\":" + (job.job.pairs4 ? "4" : "2") +
                      ",\"rule\":" + (o.strict ? "\"strict\"" : "\"tester\"") + ",\"job\":{\"path\":";
    appendString(out, job.path);
    out += ",\"details\":{";
    const std::pair<const char*, const std::string*> details[] = {{"name", &d.name},
                                                                  {"customer", &d.customer},
                                                                  {"site", &d.site},
                                                                  {"contractor", &d.contractor},
                                                                  {"operator", &d.operatorName},
                                                                  {"testerModel", &d.testerModel},
                                                                  {"testerSerial", &d.testerSerial},
                                                                  {"calibrated", &d.calibrated},
                                                                  {"notes", &d.notes}};
    for (std::size_t i = 0; i < std::size(details); ++i) {
        out += i ? ",\"" : "\"";
        out += details[i].first;
        out += "\":";
        appendString(out, *details[i].second);
    }
    out += "},\"plannedLabels\":";
    appendStrings(out, job.job.plannedLabels);
    out += ",\"notTested\":";
    appendStrings(out, notTestedLabels(job.job, job.labelling));
    out += "},\"files\":[";
    if (!writeOut(out))
        return EXIT_IO;
    const Evaluation evaluation = evaluationOf(o, job.job);
    for (std::size_t i = 0; i < job.files.size(); ++i) {
        if (!writeOut(i ? ",\n" : "\n") ||
            !writeFile(jobFilePath(job.path, job.files[i].path), job.entries[i],
                       job.unread[i] ? &*job.unread[i] : nullptr, evaluation, &job.labelling.marks[i]))
            return EXIT_IO;
    }
    return writeOut("]}\n") && finishOut() ? status : EXIT_IO;
}

int run(const CliOptions& o)
{
    if (o.job)
        return runJob(o);
    if (o.operands.empty()) {
        std::fputs("kabview-cli: json needs at least one FILE or --job JOB\n", stderr);
        return EXIT_USAGE;
    }
    const Evaluation evaluation = evaluationOf(o);
    if (!writeOut("{\"standard\":" + std::to_string(o.standard) + ",\"pairs\":" + (o.pairs4 ? "4" : "2") +
                  ",\"rule\":" + (o.strict ? "\"strict\"" : "\"tester\"") + ",\"files\":["))
        return EXIT_IO;
    int status = EXIT_OK;
    for (std::size_t i = 0; i < o.operands.size(); ++i) {
        // One file at a time, so a run over many large files holds one of them only. A file that
        // could not be read is listed with its reason, one without any report with no entries;
        // either ends the run with EXIT_IO.
        const auto file = loadReportFile(o.operands[i], evaluation);
        if (!file) {
            reportUnread(o.operands[i], file.failure());
            status = EXIT_IO;
        } else if (file.value().empty()) {
            reportNoReport(o.operands[i]);
            status = EXIT_IO;
        }
        const ReportScan none;
        if (!writeOut(i ? ",\n" : "\n") || !writeFile(o.operands[i], file ? file.value() : none,
                                                      file ? nullptr : &file.failure(), evaluation))
            return EXIT_IO;
    }
    return writeOut("]}\n") && finishOut() ? status : EXIT_IO;
}

} // namespace

const Command JSON_COMMAND = {"json", "json [--standard N] [--pairs 4|2] [--strict] (FILE... | --job JOB)",
                              run, accepts};

} // namespace kv::cli
