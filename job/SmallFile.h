#pragma once
// Reading a small file whole: a job file or a list of labels.

#include "base/Result.h"

#include <cstddef>
#include <string>

namespace kv {

// The contents of the regular file at `path`, at most `limit` bytes; a file that cannot be opened
// or read gives OpenFailed or ReadFailed, one that is no regular file NotRegularFile, a larger one
// ReadFailed with EFBIG. A named pipe never stalls it.
Result<std::string> readSmallFile(const std::string& path, std::size_t limit);

} // namespace kv
