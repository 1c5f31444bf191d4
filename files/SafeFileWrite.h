#pragma once
// Replacing a file's contents without ever leaving it half written.

#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` to a new file in the target's folder, flushes it to disk and renames it over
// `path`, so the target holds either its old contents or all of the new ones. A symbolic link is
// followed: the file it points to is replaced. An existing target keeps its permission bits. The
// result is empty on success, else names the file and the reason; the old file is then untouched
// and the temporary file removed.
std::string replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace kv
