#pragma once
// Text that must be UTF-8 where its bytes may not be: file names, above all. How long a UTF-8
// sequence is comes from base/Utf8Characters.h.

#include "base/Utf8Characters.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// `text` with every byte that starts no valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

// Whether the character at the start of `text` is a control character, which a terminal may take
// for a command: C0 (below U+0020), DEL, or C1 (U+0080 to U+009F, as UTF-8).
bool startsWithControl(std::string_view text);

// `text` as a terminal may show it without being steered or reordered by it, and unambiguously: a
// backslash as "\\", and each byte of a control character, a bidirectional control
// (base/Utf8Characters.h) or of no valid UTF-8 sequence as "\x" and two lower-case hexadecimal
// digits ("\x1b" for ESC, "\xe2\x80\xae" for U+202E); every other character as it is.
std::string escapedForTerminal(std::string_view text);

} // namespace kv
