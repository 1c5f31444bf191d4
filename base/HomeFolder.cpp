/*
 * Finds the user's home folder and puts it in place of its marker in a settings path.
 */
#include "base/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace kv {

std::string homeFolder()
{
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // pw_dir points into buffer; the returned string is a copy that outlives it.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

std::string expandHomeFolder(std::string_view folder)
{
    std::string expanded;
    for (std::size_t at = folder.find(HOME_FOLDER_TEXT); at != std::string_view::npos;
         at = folder.find(HOME_FOLDER_TEXT)) {
        expanded.append(folder.substr(0, at)).append(homeFolder());
        // The search goes on behind the marker, so inserted text is not expanded again.
        folder.remove_prefix(at + HOME_FOLDER_TEXT.size());
    }
    return expanded.append(folder);
}

} // namespace kv
