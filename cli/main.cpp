// kabview-cli: scripted work on Vantrel report files with the program's own code.

#include "base/Version.h"
#include "cli/Commands.h"
#include "model/Standards.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include <cstdio>
#include <cstring>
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

void printUsage(std::FILE* out)
{
    std::fputs("usage:\n", out);
    for (const Command* c : commands)
        std::fprintf(out, "  kabview-cli %s\n", c->usage);
    std::fputs(
        "  kabview-cli --help | --version\n"
        "options: --standard N (0..7, default 0), --pairs 4|2 (default 4), --lang en|ru (default en),\n"
        "  --strict (a test passes only when every check within the standard's range passes)\n"
        "standards:\n",
        out);
    for (int i = 0; i < kv::STANDARD_COUNT; ++i)
        std::fprintf(out, "  %d  %s\n", i, kv::standardAt(i).name);
    std::fputs("exit status: 0 success, 1 an input could not be read, held no report or an output could\n"
               "  not be written, 2 usage error\n",
               out);
}

// An option the command does not take is a usage error.
bool onlyAccepted(const Command& c, const kv::cli::CliOptions& o, std::string& bad)
{
    auto takes = [&](const char* name) {
        for (const char* const* a = c.accepts; *a; ++a)
            if (std::strcmp(*a, name) == 0)
                return true;
        return false;
    };
    struct Given
    {
        const char* name;
        bool given;
    };
    const Given given[] = {{"-o", bool(o.output)},           {"--to", bool(o.to)},
                           {"--size", bool(o.width)},        {"--report", bool(o.report)},
                           {"--port", bool(o.port)},         {"--csv", o.csv},
                           {"--certificate", o.certificate}, {"--paper", o.letter},
                           {"--strict", o.strict},           {"--only-failing", o.onlyFailing},
                           {"--job", bool(o.job)},           {"--list", bool(o.list)},
                           {"--sequence", bool(o.sequence)}};
    for (const Given& g : given)
        if (g.given && !takes(g.name)) {
            bad = g.name;
            return false;
        }
    for (const auto& [name, text] : o.details)
        if (!takes(name.c_str())) {
            bad = name;
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(stdout);
        return kv::cli::EXIT_OK;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("kabview-cli %s\n", KABVIEW_VERSION);
        return kv::cli::EXIT_OK;
    }
    const kv::cli::ParseResult parsed = kv::cli::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "kabview-cli: %s\n", parsed.error.c_str());
        printUsage(stderr);
        return kv::cli::EXIT_USAGE;
    }
    for (const Command* c : commands) {
        if (parsed.options->command != c->name)
            continue;
        std::string bad;
        if (!onlyAccepted(*c, *parsed.options, bad)) {
            std::fprintf(stderr, "kabview-cli: %s does not take %s\n", c->name, bad.c_str());
            return kv::cli::EXIT_USAGE;
        }
        // The application object gives the commands the locale's formats and, for drawing, fonts.
        std::unique_ptr<QCoreApplication> app;
        if (c->needsGui) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        return c->run(*parsed.options);
    }
    std::fprintf(stderr, "kabview-cli: unknown command %s\n", parsed.options->command.c_str());
    printUsage(stderr);
    return kv::cli::EXIT_USAGE;
}
