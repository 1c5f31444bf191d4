/*
 * Runs one TFTP download from start to finish: the operands are checked, fetchReport does the
 * transfer, and the string it returns goes to standard output, while a failure is reported and
 * ends in EXIT_IO.
 */
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "tester/ReportFetch.h"

#include <cstdio>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--port", nullptr};

// Fetches the tester's report file into DIR (the current folder by default) in the foreground.
int run(const CliOptions& options)
{
    // One operand is HOST alone, two are HOST and DIR; past this check operands[0] exists.
    if (options.operands.empty() || options.operands.size() > 2) {
        std::fputs("kabview-cli: fetch takes HOST and an optional DIR\n", stderr);
        return EXIT_USAGE;
    }
    const std::string& host = options.operands[0];
    const std::string folder = options.operands.size() > 1 ? options.operands[1] : ".";
    const Result<std::string> fetched = fetchReport(host, options.port.value_or(TFTP_PORT), folder);
    if (!fetched) {
        reportFailure(fetched.failure());
        return EXIT_IO;
    }
    std::printf("%s\n", fetched.value().c_str());
    return EXIT_OK;
}

} // namespace

const Command FETCH_COMMAND = {
    "fetch", "fetch [--port P] HOST [DIR]",
    "fetches the tester's newest report file over TFTP into DIR (the current folder when none is given)", run,
    accepts};

} // namespace kv::cli
