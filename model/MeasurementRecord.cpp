/*
 * Moves records between memory and their binary layout, and keeps measured values shared between
 * copies until one is written. Reading and writing walk the block with a pointer that each helper
 * returns advanced, so both must keep the same field order. Nothing checks the buffer's size:
 * callers provide all 1428 bytes of a block and 8 of a head.
 */
#include "model/MeasurementRecord.h"

#include <bit>
#include <cstring>

namespace kv {

namespace {

std::uint32_t loadU32(const std::uint8_t* p)
{
    // Built byte by byte, the result does not depend on the machine's byte order: 0x10, 0x27, 0, 0
    // give 0x2710, or 10000. Each byte is widened before its shift, as a top byte of 128 or more
    // would not fit a signed int.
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
        // size() counts elements, which equals bytes only because the rows hold one-byte samples.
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

const MeasuredValues& MeasuredValues::fresh()
{
    static const MeasuredValues values;
    return values;
}

void readValues(const std::uint8_t* p, std::uint32_t& flags, MeasuredValues& v)
{
    // The offsets follow from the sizes: flags 0, lengths 4, resistances 20, noise 36, wire map
    // 52, length trace 116, NEXT 628, attenuation 1028, end 1428.
    flags = loadU32(p);
    p += 4;
    p = loadFloats(p, v.lengths);
    p = loadFloats(p, v.resistances);
    p = loadFloats(p, v.noise);
    std::memcpy(v.wireMap.data(), p, v.wireMap.size());
    p += v.wireMap.size();
    p = loadRows(p, v.lengthTrace);
    p = loadRows(p, v.next);
    loadRows(p, v.attenuation);
}

void writeValues(std::uint8_t* p, std::uint32_t flags, const MeasuredValues& v)
{
    storeU32(p, flags);
    p += 4;
    p = storeFloats(p, v.lengths);
    p = storeFloats(p, v.resistances);
    p = storeFloats(p, v.noise);
    std::memcpy(p, v.wireMap.data(), v.wireMap.size());
    p += v.wireMap.size();
    p = storeRows(p, v.lengthTrace);
    p = storeRows(p, v.next);
    storeRows(p, v.attenuation);
}

MeasurementRecord MeasurementRecord::fresh(std::uint32_t errorLine)
{
    MeasurementRecord r;
    r.errorLine = errorLine;
    return r;
}

MeasuredValues& MeasurementRecord::editValues()
{
    // Values placed in a block of many count that block's records too, so they are copied as well:
    // a copy too many, never a write into another record's values.
    if (!m_values || m_values.use_count() != 1)
        m_values = std::make_shared<MeasuredValues>(values());
    // Do not keep this reference across a copy of the record: the copy shares these values, and a
    // write through the old reference would change both.
    return *m_values;
}

void MeasurementRecord::readBlock(const std::uint8_t* block)
{
    // Every measured value is overwritten, so nothing of the earlier values remains; head,
    // velocity factor, error line and terminator stay as they were.
    readValues(block, flags, editValues());
}

void MeasurementRecord::writeBlock(std::uint8_t* block) const
{
    writeValues(block, flags, values());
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

bool MeasurementRecord::operator==(const MeasurementRecord& other) const
{
    // Floats compare by value, so a record with a length that is not a number differs even from
    // its own copy.
    return tag == other.tag && deviceNumber == other.deviceNumber && flags == other.flags &&
           velocityFactor == other.velocityFactor && errorLine == other.errorLine &&
           terminator == other.terminator && values() == other.values();
}

} // namespace kv
