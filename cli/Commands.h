#pragma once
// The commands of kabview-cli. Each returns the exit status and writes errors to stderr.

#include "cli/CliOptions.h"

namespace kv::cli {

struct Command
{
    const char* name;
    // Its synopsis after "kabview-cli ", one line for each form the command takes.
    const char* usage;
    // What it does, for its help: a line, then one for each sub-command where it has any.
    const char* about;
    int (*run)(const CliOptions& options);
    // Which options the command takes, as their names ("--standard", "-o", ...), ending in nullptr; others
    // are usage errors, but for the options every command takes (COMMON_OPTIONS), listed where they apply.
    const char* const* accepts;
    // Drawing commands need fonts and a paint engine: they run under a GUI application.
    bool needsGui = false;
};

// One per command file. (Shared list: add one line per command.)
extern const Command JSON_COMMAND;
extern const Command TEXT_COMMAND;
extern const Command CONVERT_COMMAND;
extern const Command FETCH_COMMAND;
extern const Command PNG_COMMAND;
extern const Command PDF_COMMAND;
extern const Command SUMMARY_COMMAND;
extern const Command FINGERPRINT_COMMAND;
extern const Command JOB_COMMAND;

} // namespace kv::cli
