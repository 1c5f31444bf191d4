#include "model/MeasurementRecord.h"

#include <bit>
#include <cstring>

namespace kv {

namespace {

std::uint32_t loadU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void storeU32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

template <std::size_t N> const std::uint8_t* loadFloats(const std::uint8_t* p, std::array<float, N>& out)
{
    for (auto& f : out) {
        f = std::bit_cast<float>(loadU32(p));
        p += 4;
    }
    return p;
}

template <std::size_t N> std::uint8_t* storeFloats(std::uint8_t* p, const std::array<float, N>& in)
{
    for (float f : in) {
        storeU32(p, std::bit_cast<std::uint32_t>(f));
        p += 4;
    }
    return p;
}

template <typename Rows> const std::uint8_t* loadRows(const std::uint8_t* p, Rows& rows)
{
    for (auto& row : rows) {
        std::memcpy(row.data(), p, row.size());
        p += row.size();
    }
    return p;
}

template <typename Rows> std::uint8_t* storeRows(std::uint8_t* p, const Rows& rows)
{
    for (const auto& row : rows) {
        std::memcpy(p, row.data(), row.size());
        p += row.size();
    }
    return p;
}

} // namespace

MeasurementRecord MeasurementRecord::fresh(std::uint32_t errorLine)
{
    MeasurementRecord r;
    r.errorLine = errorLine;
    return r;
}

void MeasurementRecord::readBlock(const std::uint8_t* p)
{
    flags = loadU32(p);
    p += 4;
    p = loadFloats(p, lengths);
    p = loadFloats(p, resistances);
    p = loadFloats(p, noise);
    std::memcpy(wireMap.data(), p, wireMap.size());
    p += wireMap.size();
    p = loadRows(p, lengthTrace);
    p = loadRows(p, next);
    loadRows(p, attenuation);
}

void MeasurementRecord::writeBlock(std::uint8_t* p) const
{
    storeU32(p, flags);
    p += 4;
    p = storeFloats(p, lengths);
    p = storeFloats(p, resistances);
    p = storeFloats(p, noise);
    std::memcpy(p, wireMap.data(), wireMap.size());
    p += wireMap.size();
    p = storeRows(p, lengthTrace);
    p = storeRows(p, next);
    storeRows(p, attenuation);
}

void MeasurementRecord::readHead(const std::uint8_t* head)
{
    std::memcpy(tag.data(), head, 2);
    std::memcpy(deviceNumber.data(), head + 2, 6);
}

void MeasurementRecord::writeHead(std::uint8_t* head) const
{
    std::memcpy(head, tag.data(), 2);
    std::memcpy(head + 2, deviceNumber.data(), 6);
}

} // namespace kv
