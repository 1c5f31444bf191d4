// kabview-cli text: the data text that selecting each file's node shows.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {nullptr};

int run(const CliOptions& o)
{
    if (o.operands.empty()) {
        std::fputs("kabview-cli: text needs at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    const int status = forEachFileNode(o, [](const Presenter& node) {
        std::string out;
        for (const std::string& line : node.dataText())
            out.append(line).append("\n");
        return writeOut(out);
    });
    return finishOut() ? status : EXIT_IO;
}

} // namespace

const Command TEXT_COMMAND = {"text", "text [--standard N] [--pairs 4|2] [--lang en|ru] FILE...", run,
                              accepts};

} // namespace kv::cli
