#pragma once
// Replacing a file's contents without ever leaving it half written.

#include "base/Result.h"

#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` to a new file in the target's folder, flushes it to disk and renames it over
// `path`, so the target holds either its old contents or all of the new ones. A symbolic link is
// followed: the file it points to is replaced. An existing target keeps its permission bits. On
// failure (WriteFailed, naming `path`) the old file is untouched and the temporary file removed.
Result<void> replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace kv
