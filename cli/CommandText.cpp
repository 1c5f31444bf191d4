// kabview-cli text: the data text that selecting each file's node shows.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--standard", "--pairs", "--strict", "--lang", "--job", nullptr};

int run(const CliOptions& o)
{
    if (o.operands.empty() && !o.job) {
        std::fputs("kabview-cli: text needs at least one FILE or --job JOB\n", stderr);
        return EXIT_USAGE;
    }
    // Report by report, so that the text of a file of millions of reports is never held whole. The
    // text is for a terminal: names are escaped.
    const auto write = [&](const Presenter& node) {
        std::string out;
        for (std::size_t i = 0, count = node.reportCount(); i < count; ++i) {
            out.clear();
            for (const std::string& line : node.reportDataText(i))
                out.append(line).append("\n");
            if (!writeOut(out))
                return false;
        }
        return true;
    };
    int status = EXIT_OK;
    if (o.job) {
        std::optional<LoadedJob> job = loadJobOption(o, status);
        if (!job)
            return status;
        if (forEachJobFileNode(o, *job, NameForm::Escaped, write) != EXIT_OK)
            return EXIT_IO;
    } else {
        status = forEachFileNode(o, NameForm::Escaped, write);
    }
    return finishOut() ? status : EXIT_IO;
}

} // namespace

const Command TEXT_COMMAND = {
    "text", "text [--standard N] [--pairs 4|2] [--strict] [--lang en|ru] (FILE... | --job JOB)",
    "writes the data text of each file, as the window shows it", run, accepts};

} // namespace kv::cli
