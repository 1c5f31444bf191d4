// kabview-cli convert: the good reports of files written again as text or binary.

#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "files/ReportWriters.h"
#include "model/Evaluation.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--to", "-o", "--standard", "--pairs", nullptr};

int run(const CliOptions& o)
{
    if (o.operands.empty() || !o.output || !o.to) {
        std::fputs("kabview-cli: convert needs --to text|binary, -o OUT and at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    if (outputIsAnInput(*o.output, o.operands))
        return EXIT_USAGE;
    const Evaluation evaluation{&standardAt(o.standard), o.pairs4};
    std::vector<ReportScan> files;
    bool allRead = true;
    for (const std::string& path : o.operands) {
        auto entries = loadReportFile(path, evaluation);
        if (!entries.ok()) {
            reportUnread(path, entries.failure());
            allRead = false;
        } else if (entries.value().empty()) {
            reportNoReport(path);
            allRead = false;
        } else {
            files.push_back(std::move(entries).value());
        }
    }
    // Half a conversion would look like a whole one: write nothing unless every input was read and
    // holds a report.
    if (!allRead)
        return EXIT_IO;
    std::vector<const MeasurementRecord*> records;
    std::size_t good = 0;
    for (const ReportScan& entries : files)
        for (const ReportEntry& entry : entries) {
            records.push_back(entry.record); // the writers leave out error and empty entries
            good += entry.record && entry.record->isGood();
        }
    // An empty report file would pass for a conversion.
    if (good == 0) {
        sayError("no good report in the files given: " + *o.output + " not written");
        return EXIT_IO;
    }
    const Result<void> written =
        *o.to == "binary" ? writeBinaryReports(records, *o.output) : writeTextReports(records, *o.output);
    if (!written) {
        reportFailure(written.failure());
        return EXIT_IO;
    }
    return EXIT_OK;
}

} // namespace

const Command CONVERT_COMMAND = {
    "convert", "convert --to text|binary -o OUT [--standard N] [--pairs 4|2] FILE...",
    "joins the good reports of the files, in the order given, into one report file", run, accepts};

} // namespace kv::cli
