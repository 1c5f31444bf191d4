#pragma once
// The forms of the user's own locale that numbers are shown in, in the window and by kabview-cli.

#include <string>

namespace kv {

// The user's decimal separator (".", ","), as the window shows numbers.
std::string systemDecimalSeparator();

} // namespace kv
