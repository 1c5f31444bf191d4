/*
 * Walks text from the front one UTF-8 sequence at a time, a length of 0 marking a single bad byte
 * to replace or escape.
 */
#include "present/Utf8.h"

#include "base/Utf8Characters.h"

#include <algorithm>

namespace kv {

std::string validUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = utf8SequenceLength(text);
        if (n == 0) {
            valid += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            valid.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return valid;
}

bool startsWithControl(std::string_view text)
{
    return leadingControlLength(text) != 0;
}

std::string escapedForTerminal(std::string_view text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = utf8SequenceLength(text);
        // An invalid byte has length 0; taking at least one keeps the loop moving.
        const std::size_t taken = std::max<std::size_t>(n, 1);
        if (n == 0 || startsWithControl(text) || leadingDirectionControlLength(text) != 0) {
            for (std::size_t i = 0; i < taken; ++i) {
                // Where char is signed, 0x9b would be negative and index outside the digits;
                // unsigned it gives '9' and 'b'.
                const auto b = static_cast<unsigned char>(text[i]);
                shown += "\\x";
                shown += digits[b >> 4];
                shown += digits[b & 0xF];
            }
        } else if (text[0] == '\\') {
            // Doubled, so that a literal \x1b in the text stays distinct from an escaped ESC byte.
            shown += "\\\\";
        } else {
            shown.append(text.substr(0, n));
        }
        text.remove_prefix(taken);
    }
    return shown;
}

} // namespace kv
