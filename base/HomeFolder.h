#pragma once
// The user's home folder, which the settings write as "%USERPROFILE%".

#include <string>
#include <string_view>

namespace kv {

// The text that stands for the home folder in the settings (their default folder).
inline constexpr std::string_view HOME_FOLDER_TEXT = "%USERPROFILE%";

// The home folder: $HOME, else the user's entry in the password database, else "/".
std::string homeFolder();

// `folder` with every HOME_FOLDER_TEXT in it replaced by the home folder.
std::string expandHomeFolder(std::string_view folder);

} // namespace kv
