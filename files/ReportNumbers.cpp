/*
 * Parses and formats numbers with the standard character conversions, which ignore the locale.
 * Both parsers skip blanks and a sign first, work on the unsigned digits within the given bounds,
 * and apply the sign last.
 */
#include "files/ReportNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kv {

namespace {

bool isBlank(std::uint8_t c)
{
    // The C library's white space.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

const std::uint8_t* skipDigits(const std::uint8_t* p, const std::uint8_t* end)
{
    while (p < end && isDigit(*p))
        ++p;
    return p;
}

// Past the leading white space and the sign that both kinds of numbers may have.
const std::uint8_t* skipToDigits(const std::uint8_t* p, const std::uint8_t* end, bool& negative)
{
    while (p < end && isBlank(*p))
        ++p;
    if (p < end && (*p == '+' || *p == '-')) {
        // Written only when a sign is present, so callers start it at false.
        negative = *p == '-';
        ++p;
    }
    return p;
}

} // namespace

std::int32_t parseReportInteger(const std::uint8_t* p, const std::uint8_t* end)
{
    bool negative = false;
    p = skipToDigits(p, end, negative);
    // Anything past 2^31 saturates either way, so accumulation stops growing there.
    constexpr std::int64_t cap = std::int64_t(1) << 31;
    std::int64_t value = 0;
    for (; p < end && isDigit(*p); ++p) {
        // The value is below 2^31 before each step, so it stays under about 2.2e10 and cannot
        // overflow 64 bits. Later digits are skipped but still consumed.
        if (value < cap)
            value = value * 10 + (*p - '0');
    }
    if (negative)
        value = -value;
    // Clamped after negation, so "-2147483648" comes through exactly while "2147483648" becomes
    // 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

double parseReportFloat(const std::uint8_t* p, const std::uint8_t* end)
{
    bool negative = false;
    p = skipToDigits(p, end, negative);
    const std::uint8_t* const mantissa = p;
    const std::uint8_t* const intEnd = skipDigits(p, end);
    const std::uint8_t* fracBegin = intEnd;
    const std::uint8_t* fracEnd = intEnd;
    if (intEnd < end && *intEnd == '.') {
        fracBegin = intEnd + 1;
        fracEnd = skipDigits(fracBegin, end);
    }
    // Either side of the point may be empty, so "5." and ".5" pass, but "." or a lone sign stops
    // here.
    if (intEnd == mantissa && fracEnd == fracBegin)
        return 0.0; // no digits: no number
    const std::uint8_t* last = fracEnd;
    // An exponent counts only with at least one digit.
    if (last < end && (*last == 'e' || *last == 'E')) {
        const std::uint8_t* q = last + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        const std::uint8_t* digits = skipDigits(q, end);
        // For "1e+" this is not reached, so the number ends before the "e" and gives 1.
        if (digits != q)
            last = digits;
    }
    const char* first = reinterpret_cast<const char*>(mantissa);
    const char* stop = reinterpret_cast<const char*>(last);
    double value = 0.0;
    // The range holds only digits, a point and a complete exponent, so "inf" and "nan" cannot get
    // in. Out of range, value is left untouched and is worked out below.
    const auto result = std::from_chars(first, stop, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: find out which from the decimal magnitude of the
        // first significant digit.
        std::int64_t place = 0;
        bool found = false;
        for (const std::uint8_t* q = mantissa; q < intEnd && !found; ++q) {
            if (*q != '0') {
                // The power of ten of that digit: 3 for "1234", and -3 for ".001" in the loop
                // below.
                place = intEnd - q - 1;
                found = true;
            }
        }
        for (const std::uint8_t* q = fracBegin; q < fracEnd && !found; ++q) {
            if (*q != '0') {
                place = -(q - fracBegin) - 1;
                found = true;
            }
        }
        std::int64_t exponent = 0;
        if (last != fracEnd) {
            const std::uint8_t* q = fracEnd + 1;
            const bool negativeExponent = *q == '-';
            if (*q == '+' || *q == '-')
                ++q;
            for (; q < last; ++q) {
                // Stops growing past 2^40, far beyond any double, so a long exponent cannot
                // overflow.
                if (exponent < (std::int64_t(1) << 40))
                    exponent = exponent * 10 + (*q - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
        }
        // "1e400" gives 0 + 400, so infinity; "0.001e-400" gives -3 - 400, so zero. The sign of
        // the sum is enough, as values out of range lie far from 1.
        value = found && place + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // Negating at the end keeps the sign of "-0" and of infinity.
    return negative ? -value : value;
}

void appendFixed(std::string& out, double value, int decimals)
{
    // The widest double in fixed form has 309 integer digits.
    char buffer[400];
    // With a sign and the point, the buffer leaves room for 89 decimals.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

void appendInteger(std::string& out, int value)
{
    // The longest 32-bit value, "-2147483648", takes 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace kv
