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

} // namespace kv
