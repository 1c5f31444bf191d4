#pragma once
// Standard output of the printing commands, where a failed write (a full disk, a closed pipe) is
// an output that could not be written, not a success; and what goes to standard error.

#include "base/Result.h"

#include <span>
#include <string>
#include <string_view>

namespace kv::cli {

// Writes the bytes; on failure says why on stderr once and returns false.
bool writeOut(std::string_view bytes);
// Flushes; false (and said on stderr) when anything written did not arrive.
bool finishOut();

// A failure in the words kabview-cli uses for it (English).
std::string failureMessage(const Failure& failure);
// Says `message` on stderr after "kabview-cli: ", escaped for a terminal (escapedForTerminal): a
// message may name any file, and no file's name steers the terminal.
void sayError(std::string_view message);
// Says on stderr, so escaped, what failed, the file concerned and why.
void reportFailure(const Failure& failure);
// Says on stderr, so escaped, that the input `path` could not be read, and why.
void reportUnread(const std::string& path, const Failure& failure);
// Whether the output `path` is one of the files at `inputs` (through any path or link); when it is,
// says so on stderr, naming both, and the command writes nothing.
bool outputIsAnInput(const std::string& path, std::span<const std::string> inputs);
// Says on stderr that the input `path` was read but holds no report, not even an error entry.
void reportNoReport(const std::string& path);

} // namespace kv::cli
