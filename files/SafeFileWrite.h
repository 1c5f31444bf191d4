#pragma once
// Writing a file's new contents without ever leaving it half written, and without ever replacing
// what is not a regular file: the one way every writer of the program writes.

#include "base/Result.h"

#include <functional>
#include <string>
#include <string_view>

namespace kv {

// Takes a piece of the new contents; a failure ends the write.
using ContentsSink = std::function<Result<void>(std::string_view bytes)>;
// Hands the new contents to the sink piece by piece; its failure, or the sink's, ends the write.
using ContentsSource = std::function<Result<void>(const ContentsSink& sink)>;

// Writes `bytes` as the contents of `path`, by what `path` names:
// - nothing yet: a new file, which appears whole or not at all;
// - a regular file: a new file beside it, flushed to disk and renamed over it, keeping its
//   permission bits and, where the system allows, its owner, both from its first byte (a temporary
//   file, see base/TemporaryFile.h); the old contents stay until the new ones are whole. A file the
//   user may not write is refused (EACCES), as opening it would be;
// - a symbolic link: the file it leads to, as above; the link stays and keeps pointing there;
// - a named pipe or a device: written into directly, as copying a file onto it does;
// - anything else: refused, EISDIR for a folder, NotWritableKind otherwise.
// A failure (WriteFailed naming `path`) leaves the old file as it was and no temporary file behind;
// a file size limit is such a failure (EFBIG).
Result<void> replaceFileContents(const std::string& path, std::string_view bytes);
// The same with the contents as `source` hands them over, so that they need not be in memory whole.
Result<void> replaceFileContents(const std::string& path, const ContentsSource& source);

} // namespace kv
