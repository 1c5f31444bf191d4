#include "model/MeasurementRecord.h"

#include <bit>
#include <cstring>

namespace kv {

namespace {

std::uint32_t LoadU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void StoreU32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

template <std::size_t N> const std::uint8_t* LoadFloats(const std::uint8_t* p, std::array<float, N>& out)
{
    for (auto& f : out) {
        f = std::bit_cast<float>(LoadU32(p));
        p += 4;
    }
    return p;
}

template <std::size_t N> std::uint8_t* StoreFloats(std::uint8_t* p, const std::array<float, N>& in)
{
    for (float f : in) {
        StoreU32(p, std::bit_cast<std::uint32_t>(f));
        p += 4;
    }
    return p;
}

template <typename Rows> const std::uint8_t* LoadRows(const std::uint8_t* p, Rows& rows)
{
    for (auto& row : rows) {
        std::memcpy(row.data(), p, row.size());
        p += row.size();
    }
    return p;
}

template <typename Rows> std::uint8_t* StoreRows(std::uint8_t* p, const Rows& rows)
{
    for (const auto& row : rows) {
        std::memcpy(p, row.data(), row.size());
        p += row.size();
    }
    return p;
}

} // namespace

MeasurementRecord MeasurementRecord::Fresh(std::uint32_t errorLine)
{
    MeasurementRecord r;
    r.errorLine = errorLine;
    return r;
}

void MeasurementRecord::ReadBlock(const std::uint8_t* p)
{
    flags = LoadU32(p);
    p += 4;
    p = LoadFloats(p, lengths);
    p = LoadFloats(p, resistances);
    p = LoadFloats(p, noise);
    std::memcpy(wireMap.data(), p, wireMap.size());
    p += wireMap.size();
    p = LoadRows(p, lengthTrace);
    p = LoadRows(p, next);
    LoadRows(p, attenuation);
}

void MeasurementRecord::WriteBlock(std::uint8_t* p) const
{
    StoreU32(p, flags);
    p += 4;
    p = StoreFloats(p, lengths);
    p = StoreFloats(p, resistances);
    p = StoreFloats(p, noise);
    std::memcpy(p, wireMap.data(), wireMap.size());
    p += wireMap.size();
    p = StoreRows(p, lengthTrace);
    p = StoreRows(p, next);
    StoreRows(p, attenuation);
}

void MeasurementRecord::ReadHead(const std::uint8_t* head)
{
    std::memcpy(tag.data(), head, 2);
    std::memcpy(deviceNumber.data(), head + 2, 6);
}

void MeasurementRecord::WriteHead(std::uint8_t* head) const
{
    std::memcpy(head, tag.data(), 2);
    std::memcpy(head + 2, deviceNumber.data(), 6);
}

} // namespace kv
