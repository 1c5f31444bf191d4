// kabview-cli text: the data text that selecting each file's node shows.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--strict", nullptr};

int run(const CliOptions& o)
{
    if (o.operands.empty()) {
        std::fputs("kabview-cli: text needs at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    // Report by report, so that the text of a file of millions of reports is never held whole. The
    // text is for a terminal: names are escaped.
    const int status = forEachFileNode(o, NameForm::Escaped, [](const Presenter& node) {
        std::string out;
        for (std::size_t i = 0, count = node.reportCount(); i < count; ++i) {
            out.clear();
            for (const std::string& line : node.reportDataText(i))
                out.append(line).append("\n");
            if (!writeOut(out))
                return false;
        }
        return true;
    });
    return finishOut() ? status : EXIT_IO;
}

} // namespace

const Command TEXT_COMMAND = {"text", "text [--standard N] [--pairs 4|2] [--strict] [--lang en|ru] FILE...",
                              run, accepts};

} // namespace kv::cli
