/*
 * Computes SHA-256 digests from bytes that may arrive in pieces of any size. update cuts the
 * message into 64-byte blocks and keeps an unfinished one in m_block; compress mixes each whole
 * block into m_state. finish feeds the padding through update as well, then writes the state out
 * as the digest. The free functions run this sequence on a fresh object and give bytes or
 * hexadecimal text.
 */
#include "base/Sha256.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kv {

namespace {

constexpr std::array<std::uint32_t, 64> ROUND_CONSTANTS = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Put together by shifts, so the result doesn't depend on the machine's byte order: the bytes 00
// 00 01 02 give 258.
std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

} // namespace

void Sha256::compress(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> w;
    for (std::size_t i = 0; i < 16; ++i)
        w[i] = bigEndian32(block + 4 * i);
    // Each further word is made from words up to 16 places back, so the order must be ascending.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // A copy, not references: the rounds must leave m_state untouched until their result is added
    // to it below.
    auto [a, b, c, d, e, f, g, h] = m_state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + ROUND_CONSTANTS[i] + w[i];
        const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
    // Unsigned addition wraps at 32 bits, as the algorithm requires.
    for (std::size_t i = 0; i < 8; ++i)
        m_state[i] += worked[i];
}

void Sha256::update(std::span<const std::uint8_t> bytes)
{
    m_length += bytes.size();
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    // With 60 bytes waiting and 10 new ones, 4 complete the block and 6 are left to wait. Between
    // calls m_blockUsed stays below 64.
    if (m_blockUsed > 0) {
        const std::size_t taken = std::min(left, m_block.size() - m_blockUsed);
        std::memcpy(m_block.data() + m_blockUsed, p, taken);
        m_blockUsed += taken;
        p += taken;
        left -= taken;
        if (m_blockUsed < m_block.size())
            return;
        compress(m_block.data());
        m_blockUsed = 0;
    }
    // Whole blocks straight from the caller's bytes, without a copy.
    for (; left >= m_block.size(); p += m_block.size(), left -= m_block.size())
        compress(p);
    // No bytes are waiting here, so the rest goes to the start of the block.
    if (left > 0) {
        std::memcpy(m_block.data(), p, left);
        m_blockUsed = left;
    }
}

void Sha256::update(std::string_view bytes)
{
    update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Sha256Digest Sha256::finish()
{
    // Taken before the padding is added, because update counts the padding in m_length too.
    const std::uint64_t bits = m_length * 8;
    // A one bit, zeros up to 8 bytes short of a block's end, then the length in bits, big-endian.
    std::array<std::uint8_t, 72> padding{};
    padding[0] = 0x80;
    // The distance from the waiting bytes to the length field. With 3 bytes waiting it is 53, and
    // 3 + 53 + 8 fills one block; with 60 it is 60, and 60 + 60 + 8 = 128 fills two. The most is
    // 64, at 56 waiting, which with the length needs the 72 bytes of padding.
    const std::size_t zeros = (m_blockUsed < 56 ? 56 : 120) - m_blockUsed;
    for (std::size_t i = 0; i < 8; ++i)
        padding[zeros + i] = std::uint8_t(bits >> (56 - 8 * i));
    // Ends exactly on a block boundary, so update compresses everything and m_state is final.
    update(std::span<const std::uint8_t>(padding.data(), zeros + 8));

    Sha256Digest digest;
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t k = 0; k < 4; ++k)
            digest[4 * i + k] = std::uint8_t(m_state[i] >> (24 - 8 * k));
    return digest;
}

Sha256Digest sha256(std::span<const std::uint8_t> bytes)
{
    Sha256 hash;
    hash.update(bytes);
    return hash.finish();
}

Sha256Digest sha256(std::string_view bytes)
{
    Sha256 hash;
    hash.update(bytes);
    return hash.finish();
}

std::string hexDigits(std::span<const std::uint8_t> bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // The high half comes first, and leading zeros stay: 0x0A gives "0a".
        text += DIGITS[b >> 4];
        text += DIGITS[b & 0xF];
    }
    return text;
}

std::string sha256Hex(std::string_view bytes)
{
    return hexDigits(sha256(bytes));
}

} // namespace kv
