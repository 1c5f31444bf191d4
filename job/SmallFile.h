#pragma once
// Reading a small file whole (a job file or a list of labels), and reading an open file to its end
// piece by piece.

#include "base/Result.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace kv {

// The contents of the regular file at `path`, at most `limit` bytes; a file that cannot be opened
// or read gives OpenFailed or ReadFailed, one that is no regular file NotRegularFile, a larger one
// ReadFailed with EFBIG. A named pipe never stalls it.
Result<std::string> readSmallFile(const std::string& path, std::size_t limit);

// The open file `fd` read from where it stands to its end, each piece handed to `take` as it comes;
// ReadFailed with the system's reason when reading fails (`path` names the file), and ReadFailed with
// EFBIG when `take` gives false for a piece.
Result<void> readPieces(int fd, const std::string& path,
                        const std::function<bool(std::span<const char>)>& take);

} // namespace kv
