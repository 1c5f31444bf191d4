#pragma once
// Numbers as report text files hold them: reading value lines and formatting written lines. Both
// are independent of the user's locale, so a file reads and writes the same everywhere.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

// An integer value line from `begin` up to `end` (its CR): optional white space, an optional sign,
// decimal digits, stopping at the first other byte; no digits give 0. The value saturates to the
// range of a 32-bit signed integer.
std::int32_t parseReportInteger(const std::uint8_t* begin, const std::uint8_t* end);

// A float value from `begin` up to `end`: optional white space, an optional sign, digits with an
// optional decimal point and an optional exponent, stopping at the first byte that does not fit;
// no digits give 0. Only the decimal form is taken (no "inf", "nan" or hexadecimal forms); values
// beyond the range of a double become infinite, values too small for it zero, keeping the sign.
double parseReportFloat(const std::uint8_t* begin, const std::uint8_t* end);

// Appends `value` with `decimals` digits after the point, as printf's "%.Nf" writes it in the "C"
// locale ("-0.0", "nan", "-inf" and all digits of huge values included).
void appendFixed(std::string& out, double value, int decimals);

// Appends `value` as printf's "%d" writes it.
void appendInteger(std::string& out, int value);

} // namespace kv
