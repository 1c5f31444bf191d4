// kabview-cli json: the reports of files as the reader leaves them, with their verdicts, pass shares
// and worst margins, for scripts.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "model/Evaluation.h"
#include "present/ReportJson.h"
#include "present/Summary.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--standard", "--pairs", "--strict", "--job", nullptr};

// Bytes gathered before they are written out.
constexpr std::size_t OUTPUT_CHUNK = 1 << 16;

// Writes one file's object, entry by entry, so that a file of millions of entries is never held
// whole as text; false when the output could not be written. Its `entries`, or the `failure` that kept it
// from being read. With a job's `marks` (one per entry), each entry says its label, test time and whether it
// is superseded.
bool writeFile(const std::string& path, const ReportScan& entries, const Failure* failure,
               const Evaluation& evaluation, const std::vector<ReportMark>* marks = nullptr)
{
    const std::string reason = failure ? failureMessage(*failure) : std::string();
    std::string out = jsonFileOpening(path, fileNameOf(path), failure ? &reason : nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ReportEntry& e = entries[i];
        out += i ? ",\n" : "\n";
        const std::string text = e.text();
        appendJsonEntry(out, {text, e.isError(), e.errorLine, e.record, marks ? &(*marks)[i] : nullptr},
                        evaluation);
        if (out.size() >= OUTPUT_CHUNK) {
            if (!writeOut(out))
                return false;
            out.clear();
        }
    }
    out += "]}";
    return writeOut(out);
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
    const Evaluation evaluation = evaluationOf(o, job.job);
    std::string out = "{\"standard\":" + std::to_string(job.job.standard) +
                      ",\"pairs\":" + (job.job.pairs4 ? "4" : "2") + ",\"rule\":\"" +
                      std::string(ruleWord(evaluation.rule)) + "\",\"link\":" +
                      (!job.job.link                        ? "null"
                       : *job.job.link == LinkType::Channel ? "\"channel\""
                                                            : "\"permanent\"") +
                      ",\"job\":{\"path\":";
    appendJsonString(out, job.path);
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
        appendJsonString(out, *details[i].second);
    }
    out += "},\"plannedLabels\":";
    appendJsonStrings(out, job.job.plannedLabels);
    out += ",\"notTested\":";
    appendJsonStrings(out, notTestedLabels(job.job, job.labelling));
    out += "},\"files\":[";
    if (!writeOut(out))
        return EXIT_IO;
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
                              "writes every report as JSON, with its verdicts, faults and margins", run,
                              accepts};

} // namespace kv::cli
