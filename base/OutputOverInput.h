#pragma once
// Whether an output would be written over one of the files it is made from.

#include "base/Result.h"

#include <span>
#include <string>

namespace kv {

// Success, unless the file at `output` is one of the files at `inputs`: the same file by device and
// inode, through any path, symbolic or hard link. Then OutputIsInput naming `output`, its detail the
// input as given. An output or input that does not exist is no match.
Result<void> checkOutputIsNoInput(const std::string& output, std::span<const std::string> inputs);

} // namespace kv
