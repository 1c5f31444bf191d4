#include "present/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {

namespace {

// Texts for values that are not numbers; stable so that printed reports can be compared.
std::string notFinite(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string withSeparator(std::string text, std::string_view decimalSeparator)
{
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace

std::string formatGeneral(double value, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        return notFinite(value);
    if (value == 0)
        return "0";
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc())
        return notFinite(std::nan(""));
    return withSeparator(std::string(buffer, end), decimalSeparator);
}

std::string formatMeasuredValue(float value, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        return notFinite(value);
    // The shortest digits that read back as this float, as d.ddde±X: the value the tester wrote,
    // not the binary value's expansion (12.7 must not become 12.6).
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return notFinite(std::nan(""));
    const std::string_view text(buffer, std::size_t(end - buffer));
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

    std::string digits;
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    // Digits from the first down to the tenths: the first digit stands for 10^exponent.
    const int kept = exponent + 2;
    if (kept <= 0)
        return "0";
    if (digits.size() > std::size_t(kept))
        digits.resize(std::size_t(kept));
    while (!digits.empty() && digits.back() == '0' && digits.size() > 1)
        digits.pop_back();
    if (digits == "0")
        return "0";

    // Rebuild the truncated value exactly as decimal text and let the general format lay it out.
    // Appended piece by piece: GCC 12 takes "." + digits for an overlapping copy at -O3.
    std::string truncated = value < 0 ? "-" : "";
    truncated += digits.front();
    if (digits.size() > 1)
        truncated.append(".").append(digits, 1);
    truncated.append("e").append(std::to_string(exponent));
    double result = 0;
    std::from_chars(truncated.data(), truncated.data() + truncated.size(), result);
    return formatGeneral(result, decimalSeparator);
}

std::string formatResistance(float value, std::string_view decimalSeparator)
{
    if (value > RESISTANCE_RANGE_OHMS)
        return ">1000";
    return formatMeasuredValue(value, decimalSeparator);
}

} // namespace kv
