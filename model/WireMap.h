#pragma once
// What the values of the 8 x 8 wire map mean.

#include <cstdint>

namespace kv {

// A wire map value that joins two wires.
constexpr bool isConnection(std::uint8_t v)
{
    return v >= 32 && v <= 231;
}

// A diagonal value that marks its wire as broken.
constexpr bool isBreak(std::uint8_t v)
{
    return v >= 233;
}

} // namespace kv
