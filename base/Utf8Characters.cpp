/*
 * Classifies the start of a text by its bytes alone, keeping no state and checking the size before
 * each read. The two control checks compare raw bytes without calling utf8SequenceLength, so a
 * match does not prove that the rest of the text is valid.
 */
#include "base/Utf8Characters.h"

namespace kv {

std::size_t utf8SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b = byte(0);
    std::size_t n = 0;
    char32_t c = 0;
    if (b < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, so starting at C2 spares two-byte sequences the
    // minimum check below.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text must stop here, before the loop reads past it.
    if (text.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if ((n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    return n;
}

std::size_t leadingControlLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x20 || first == 0x7F)
        return 1;
    // C2 80 to C2 9F encode U+0080 to U+009F; C2 A0, the no-break space, gives 0.
    const bool c1 = text.size() >= 2 && first == 0xC2 && static_cast<unsigned char>(text[1]) >= 0x80 &&
                    static_cast<unsigned char>(text[1]) <= 0x9F;
    return c1 ? 2 : 0;
}

std::size_t leadingDirectionControlLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // U+061C ARABIC LETTER MARK.
    if (text.size() >= 2 && byte(0) == 0xD8 && byte(1) == 0x9C)
        return 2;
    if (text.size() < 3 || byte(0) != 0xE2)
        return 0;
    const unsigned second = byte(1);
    const unsigned third = byte(2);
    // U+200E, U+200F and U+202A to U+202E are E2 80 8E-8F and E2 80 AA-AE; U+2066 to U+2069 E2 81 A6-A9.
    const bool marks = second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE));
    const bool isolates = second == 0x81 && third >= 0xA6 && third <= 0xA9;
    return marks || isolates ? 3 : 0;
}

bool holdsControlOrDirection(std::string_view text)
{
    // Stepping by bytes finds no false match inside a valid character, since continuation bytes
    // are 80 to BF and no control starts with one.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (leadingControlLength(text.substr(i)) != 0 || leadingDirectionControlLength(text.substr(i)) != 0)
            return true;
    return false;
}

} // namespace kv
