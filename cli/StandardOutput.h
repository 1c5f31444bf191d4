#pragma once
// Standard output of the printing commands: a failed write (a full disk, a closed pipe) is an
// output that could not be written, not a success.

#include <string_view>

namespace kv::cli {

// Writes the bytes; on failure says why on stderr once and returns false.
bool writeOut(std::string_view bytes);
// Flushes; false (and said on stderr) when anything written did not arrive.
bool finishOut();

} // namespace kv::cli
