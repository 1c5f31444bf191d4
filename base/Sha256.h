#pragma once
// SHA-256 (FIPS 180-4) in standard C++: the fingerprints by which anyone checks a certificate or a
// job against the report files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

// The 32 bytes of a SHA-256 digest.
using Sha256Digest = std::array<std::uint8_t, 32>;

// A digest made piece by piece: update() with the bytes in order, then finish() once.
class Sha256
{
public:
    // Adds `bytes` to the message; not after finish().
    void update(std::span<const std::uint8_t> bytes);
    void update(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    Sha256Digest finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> m_block{}; // bytes waiting for a whole block
    std::size_t m_blockUsed = 0;
    std::uint64_t m_length = 0; // bytes added so far
};

// The digest of `bytes` in one go.
Sha256Digest sha256(std::span<const std::uint8_t> bytes);
Sha256Digest sha256(std::string_view bytes);

// `bytes` as lower-case hexadecimal digits, two per byte.
std::string hexDigits(std::span<const std::uint8_t> bytes);

// The 64 hexadecimal digits of the digest of `bytes`.
std::string sha256Hex(std::string_view bytes);

} // namespace kv
