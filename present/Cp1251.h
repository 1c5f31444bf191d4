#pragma once
// The Cyrillic code page 1251 that the tester uses for the bytes of its device number.

#include <cstdint>
#include <span>
#include <string>

namespace kv {

// The bytes as UTF-8. The one byte the code page leaves unassigned (0x98) becomes U+FFFD.
std::string cp1251ToUtf8(std::span<const std::uint8_t> bytes);

} // namespace kv
