#pragma once
// UTF-8 characters: how long a valid sequence is, and the characters that steer whatever shows a
// text rather than being shown: the C0 and C1 controls and DEL, which a terminal may take for
// commands, and the bidirectional controls, which reorder the characters around them so that
// "J\u202e10" reads "J01".

#include <cstddef>
#include <string_view>

namespace kv {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is none (an empty text,
// a stray byte, an overlong form, a surrogate, a value past U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text);

// The bytes of the control character (C0, DEL, or C1 as UTF-8) that UTF-8 `text` starts with; 0
// when it starts with none.
std::size_t leadingControlLength(std::string_view text);

// The bytes of the bidirectional control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069, as UTF-8) that `text` starts with; 0 when it starts with none.
std::size_t leadingDirectionControlLength(std::string_view text);

// Whether `text` holds a control character or a bidirectional control anywhere.
bool holdsControlOrDirection(std::string_view text);

} // namespace kv
