#pragma once
// How the data text shows numbers. Every function takes the user's decimal separator and never
// depends on the C locale.

#include <string>
#include <string_view>

namespace kv {

// A length, noise or resistance value: the shortest decimal form that reads back as the same float,
// truncated toward zero to one decimal, in general format ("12.7", "-4.5", "42", never "-0").
std::string formatMeasuredValue(float value, std::string_view decimalSeparator);

// The highest resistance the tester measures, in ohms; above it the tester marks the reading out of range.
constexpr float RESISTANCE_RANGE_OHMS = 1000.0f;

// A resistance: ">1000" above RESISTANCE_RANGE_OHMS, otherwise as a measured value.
std::string formatResistance(float value, std::string_view decimalSeparator);

// General format with up to 15 significant digits, as the velocity factor is shown ("1.41").
std::string formatGeneral(double value, std::string_view decimalSeparator);

} // namespace kv
