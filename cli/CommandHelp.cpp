/*
 * Builds the usage and help texts from the commands' own strings and the table of option texts,
 * writing to the stream the caller passes. Synopses and descriptions go through one line splitter,
 * so a command with several forms needs only newlines in its usage string. A command's help looks
 * up the names it accepts in the option table and sets their texts in one column.
 */
#include "cli/CommandHelp.h"

#include "model/Standards.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cli {

namespace {

// Writes each line of `lines`, the first after `first` and the others after `next`.
void printLines(std::FILE* out, std::string_view lines, const char* first, const char* next)
{
    const char* lead = first;
    while (!lines.empty()) {
        // Without a further newline find gives npos, which min cuts to the length left: for
        // "ab\ncd" end is 2, three characters go, and "cd" gives 2 again.
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        std::fprintf(out, "%s%.*s\n", lead, int(end), lines.data());
        // The last line may have no newline to skip, so the count is held to what is left.
        lines.remove_prefix(std::min(end + 1, lines.size()));
        lead = next;
    }
}

void printStandards(std::FILE* out)
{
    std::fputs("standards:\n", out);
    for (int i = 0; i < STANDARD_COUNT; ++i)
        std::fprintf(out, "  %d  %-7s  %s\n", i, standardAt(i).shortName, standardAt(i).name);
}

// The option as its line begins: "--standard N".
std::string written(const OptionHelp& option)
{
    return option.value ? std::string(option.name) + " " + option.value : std::string(option.name);
}

// Points into the option table; nullptr for a name without an entry, which printCommandHelp then
// leaves out.
const OptionHelp* helpOf(const char* name)
{
    const std::span<const OptionHelp> all = optionHelps();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const OptionHelp& o) { return std::strcmp(o.name, name) == 0; });
    return found == all.end() ? nullptr : &*found;
}

} // namespace

void printProgramUsage(std::FILE* out, std::span<const Command* const> commands)
{
    std::fputs("usage:\n", out);
    for (const Command* c : commands)
        printLines(out, c->usage, "  kabview-cli ", "  kabview-cli ");
    std::fputs("  kabview-cli --help | --version\n"
               "  kabview-cli COMMAND --help (the command's options)\n"
               "options: --standard N (0..7 or the name listed below, default 0), --pairs 4|2 (default 4),\n"
               "  --lang en|ru (default en), --strict (a test passes only when every check within the\n"
               "  standard's range passes)\n",
               out);
    printStandards(out);
    std::fputs("exit status: 0 success, 1 an input could not be read, held no report or an output could\n"
               "  not be written, 2 usage error\n",
               out);
}

void printCommandList(std::FILE* out, std::span<const Command* const> commands)
{
    std::fputs("commands:", out);
    for (const Command* c : commands)
        std::fprintf(out, " %s", c->name);
    std::fputs("\n(kabview-cli COMMAND --help says what a command does and which options it takes)\n", out);
}

void printCommandUsage(std::FILE* out, const Command& command)
{
    // The second lead is as wide as "usage: kabview-cli ", so further forms line up under the
    // first.
    printLines(out, command.usage, "usage: kabview-cli ", "       kabview-cli ");
}

void printCommandHelp(std::FILE* out, const Command& command)
{
    printCommandUsage(out, command);
    printLines(out, command.about, "", "");
    const OptionHelp help{"--help, -h", nullptr, "this help"};
    std::vector<const OptionHelp*> options;
    bool takesStandard = false;
    // The closing nullptr of accepts is the loop's only stop.
    for (const char* const* name = command.accepts; *name; ++name) {
        if (const OptionHelp* option = helpOf(*name))
            options.push_back(option);
        takesStandard = takesStandard || std::strcmp(*name, "--standard") == 0;
    }
    // Added before the width is taken, so the column is at least 10 wide, the length of "--help,
    // -h".
    options.push_back(&help);
    std::size_t width = 0;
    for (const OptionHelp* option : options)
        width = std::max(width, written(*option).size());
    std::fputs("options:\n", out);
    for (const OptionHelp* option : options)
        std::fprintf(out, "  %-*s  %s\n", int(width), written(*option).c_str(), option->text);
    if (takesStandard)
        printStandards(out);
}

} // namespace kv::cli
