#pragma once
// What kabview-cli says of its commands: the program's usage, a command's help, the usage a usage
// error shows.

#include "cli/Commands.h"

#include <cstdio>
#include <span>

namespace kv::cli {

// Writes the program's usage: every command's synopsis, the options every command takes, the
// standards by number and the exit statuses.
void printProgramUsage(std::FILE* out, std::span<const Command* const> commands);

// Writes the commands' names, for a command line that names none of them.
void printCommandList(std::FILE* out, std::span<const Command* const> commands);

// Writes the command's synopsis, each form it takes on a line, as a usage error shows it.
void printCommandUsage(std::FILE* out, const Command& command);

// Writes the command's help: its synopsis, what it does, each option it takes with a line, and the
// standards by number where it takes --standard.
void printCommandHelp(std::FILE* out, const Command& command);

} // namespace kv::cli
