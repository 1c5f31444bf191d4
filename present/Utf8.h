#pragma once
// Text that must be UTF-8 where its bytes may not be: file names, above all.

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is none (an empty text,
// a stray byte, an overlong form, a surrogate, a value past U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text);

// `text` with every byte that starts no valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

// Whether the character at the start of `text` is a control character, which a terminal may take
// for a command: C0 (below U+0020), DEL, or C1 (U+0080 to U+009F, as UTF-8).
bool startsWithControl(std::string_view text);

// `text` as a terminal may show it without being steered by it, and unambiguously: a backslash as
// "\\", and each byte of a control character or of no valid UTF-8 sequence as "\x" and two
// lower-case hexadecimal digits ("\x1b" for ESC); every other character as it is.
std::string escapedForTerminal(std::string_view text);

} // namespace kv
