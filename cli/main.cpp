// kabview-cli: scripted work on Vantrel report files with the program's own code.

#include "base/Version.h"
#include "cli/CommandHelp.h"
#include "cli/Commands.h"
#include "present/Utf8.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using kv::cli::Command;

// Each command lives in its own file. (Shared list: add one line per command.)
const Command* const commands[] = {
    &kv::cli::JSON_COMMAND,    &kv::cli::TEXT_COMMAND,        &kv::cli::CONVERT_COMMAND,
    &kv::cli::FETCH_COMMAND,   &kv::cli::PNG_COMMAND,         &kv::cli::PDF_COMMAND,
    &kv::cli::SUMMARY_COMMAND, &kv::cli::FINGERPRINT_COMMAND, &kv::cli::JOB_COMMAND,
};

// The match is exact and case-sensitive; an unknown name gives null, which main answers with the
// list of commands.
const Command* commandNamed(const std::string& name)
{
    const auto found = std::find_if(std::begin(commands), std::end(commands),
                                    [&](const Command* c) { return name == c->name; });
    return found == std::end(commands) ? nullptr : *found;
}

// An option is accepted if the command lists it or if it is common to the commands.
bool takes(const Command& c, const std::string& option)
{
    // `accepts` has no stored length: the list must end in a null pointer, or this loop runs past
    // it.
    for (const char* const* name = c.accepts; *name; ++name)
        if (option == *name)
            return true;
    return std::any_of(std::begin(kv::cli::COMMON_OPTIONS), std::end(kv::cli::COMMON_OPTIONS),
                       [&](const char* common) { return option == common; });
}

// What is wrong with the command line given to `c`, empty when nothing is.
std::string usageFault(const Command& c, const kv::cli::ParseResult& parsed)
{
    // Without parsed options the parser's own error is the fault. It must not be empty then,
    // because main takes an empty fault as leave to dereference the options.
    if (!parsed.options)
        return parsed.error;
    // The first option given that the command does not take is the one named, so the user hears of
    // one fault at a time.
    const auto refused = std::find_if(parsed.given.begin(), parsed.given.end(),
                                      [&](const std::string& o) { return !takes(c, o); });
    return refused == parsed.given.end() ? std::string() : "does not take " + *refused;
}

// Runs the command under the application object, which gives it the locale's formats and, for
// drawing, fonts.
int run(const Command& c, const kv::cli::CliOptions& options, int argc, char** argv)
{
    // Held in this scope so that the application object outlives the command's run; Qt also needs
    // `argc` and `argv` to stay valid for as long as it exists.
    std::unique_ptr<QCoreApplication> app;
    if (c.needsGui) {
        // Qt picks its platform plugin when the application is constructed, so the variable must
        // be set before that. Offscreen lets drawing work without a display, and a platform the
        // user has set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return c.run(options);
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own name is left out, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // These two program-wide options count only as the first argument; after a command name, a
    // request for help is left to the parser.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        kv::cli::printProgramUsage(stdout, commands);
        return kv::cli::EXIT_OK;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("kabview-cli %s\n", KABVIEW_VERSION);
        return kv::cli::EXIT_OK;
    }
    const Command* command = args.empty() ? nullptr : commandNamed(args[0]);
    if (!command) {
        std::fprintf(stderr, "kabview-cli: %s\n",
                     args.empty() ? "no command given"
                                  : ("unknown command " + kv::escapedForTerminal(args[0])).c_str());
        kv::cli::printCommandList(stderr, commands);
        return kv::cli::EXIT_USAGE;
    }
    const kv::cli::ParseResult parsed = kv::cli::parseCommandLine(args);
    // Help is answered before faults are looked at, so a line that asks for it gets the help text
    // and EXIT_OK even if something else in it would be refused.
    if (parsed.helpWanted) {
        kv::cli::printCommandHelp(stdout, *command);
        return kv::cli::EXIT_OK;
    }
    if (const std::string fault = usageFault(*command, parsed); !fault.empty()) {
        std::fprintf(stderr, "kabview-cli: %s: %s\n", command->name, fault.c_str());
        kv::cli::printCommandUsage(stderr, *command);
        return kv::cli::EXIT_USAGE;
    }
    return run(*command, *parsed.options, argc, argv);
}
