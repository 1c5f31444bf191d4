// kabview-cli text: the data text that selecting each file's node shows.

#include "cli/Commands.h"
#include "cli/NodeText.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "resources/LoadText.h"

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {nullptr};

int Run(const CliOptions& o)
{
    if (o.operands.empty()) {
        std::fputs("kabview-cli: text needs at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    const Evaluation evaluation{&StandardAt(o.standard), o.pairs4};
    const CachedTexts texts = LoadCachedTexts(o.russian ? TextTable::RUS_STRING : TextTable::ENG_STRING);
    // The separator the window shows, so that a script sees the same numbers.
    const std::string separator = SystemDecimalSeparator();
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        LoadedFile file = LoadReportFile(path, evaluation);
        if (!file.read) {
            std::fprintf(stderr, "kabview-cli: %s: %s\n", path.c_str(), file.reason.c_str());
            status = EXIT_IO;
            continue;
        }
        std::string out;
        for (const std::string& line : FileNodeText(file, evaluation, texts, separator))
            out.append(line).append("\n");
        if (!WriteOut(out))
            return EXIT_IO;
    }
    return FinishOut() ? status : EXIT_IO;
}

} // namespace

const Command TEXT_COMMAND = {"text", "text [--standard N] [--pairs 4|2] [--lang en|ru] FILE...", Run,
                              accepts};

} // namespace kv::cli
