#pragma once
// Writing a file's new contents without ever leaving it half written, and without ever replacing
// what is not a regular file: the one way every writer of the program writes.

#include "base/Result.h"

#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` as the contents of `path`, by what `path` names:
// - nothing yet: a new file, which appears whole or not at all;
// - a regular file: a new file beside it, flushed to disk and renamed over it, keeping its
//   permission bits and, where the system allows, its owner; the old contents stay until the new
//   ones are whole. A file the user may not write is refused (EACCES), as opening it would be;
// - a symbolic link: the file it leads to, as above; the link stays and keeps pointing there;
// - a named pipe or a device: written into directly, as copying a file onto it does;
// - anything else: refused, EISDIR for a folder, NotWritableKind otherwise.
// A failure (WriteFailed naming `path`) leaves the old file as it was and no temporary file behind;
// a file size limit is such a failure (EFBIG).
Result<void> replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace kv
