/*
 * Finds, reads and writes binary measurement records in a short and a long form. Reading first
 * settles the size from the tag and the terminator, and that size then decides where the value
 * block starts and whether a velocity factor is stored. Writing produces the long form only, so a
 * record read from the short form grows by 4 bytes and carries the default factor unless it was
 * changed.
 */
#include "files/BinaryReport.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

constexpr std::size_t VELOCITY_OFFSET = RECORD_HEAD_SIZE;       // long form only
constexpr std::size_t SHORT_BLOCK_OFFSET = RECORD_HEAD_SIZE;    // 8
constexpr std::size_t LONG_BLOCK_OFFSET = RECORD_HEAD_SIZE + 4; // 12
constexpr std::size_t TERMINATOR_SIZE = 4;
constexpr double VELOCITY_STEP = 0.01;

bool isTerminator(const std::uint8_t* p)
{
    return p[0] == 13 && p[1] == 10 && p[2] == 13 && p[3] == 10;
}

} // namespace

std::size_t binaryRecordSizeAt(std::span<const std::uint8_t> data, std::size_t pos)
{
    if (pos >= data.size())
        return 0;
    const std::size_t available = data.size() - pos;
    const std::uint8_t* p = data.data() + pos;
    if (available < SHORT_RECORD_SIZE || p[0] != 'K' || p[1] != 'V')
        return 0;
    // The terminator is looked for at bytes 1436 to 1439 here, and at 1440 to 1443 for the long
    // form, which also needs 4 more bytes available.
    if (isTerminator(p + SHORT_RECORD_SIZE - TERMINATOR_SIZE))
        return SHORT_RECORD_SIZE;
    if (available >= LONG_RECORD_SIZE && isTerminator(p + LONG_RECORD_SIZE - TERMINATOR_SIZE))
        return LONG_RECORD_SIZE;
    return 0;
}

void readBinaryRecordBytes(const std::uint8_t* bytes, std::size_t size, MeasurementRecord& record,
                           MeasuredValues& values)
{
    record.readHead(bytes);
    if (size == LONG_RECORD_SIZE) {
        std::uint32_t bits = 0;
        // Put together byte by byte, lowest first, so the result does not depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t(bytes[VELOCITY_OFFSET + i]) << (8 * i);
        // Widening a float to double shows its error: a stored 0.66 arrives as about 0.66000003,
        // and rounding to steps of 0.01 brings it back to 0.66.
        record.velocityFactor = roundToStep(double(std::bit_cast<float>(bits)), VELOCITY_STEP);
        readValues(bytes + LONG_BLOCK_OFFSET, record.flags, values);
    } else {
        record.velocityFactor = DEFAULT_VELOCITY_FACTOR;
        readValues(bytes + SHORT_BLOCK_OFFSET, record.flags, values);
    }
    std::memcpy(record.terminator.data(), bytes + size - TERMINATOR_SIZE, TERMINATOR_SIZE);
    record.errorLine = 0;
}

void readBinaryRecordBytes(const std::uint8_t* bytes, std::size_t size, MeasurementRecord& record)
{
    readBinaryRecordBytes(bytes, size, record, record.editValues());
}

std::optional<BinaryRecord> readBinaryRecord(std::span<const std::uint8_t> data, std::size_t pos)
{
    const std::size_t size = binaryRecordSizeAt(data, pos);
    if (size == 0)
        return std::nullopt;
    BinaryRecord found{MeasurementRecord{}, size};
    readBinaryRecordBytes(data.data() + pos, size, found.record);
    return found;
}

double roundToStep(double value, double step)
{
    if (value == 0.0 || std::isnan(value))
        return value;
    const double q = std::fabs(value) / step;
    // Works on the magnitude and restores the sign after: -1.25 with step 0.5 gives q 2.5, k 3 and
    // the result -1.5.
    const double k = q - std::trunc(q) >= 0.5 ? std::ceil(q) : std::floor(q);
    return std::copysign(step * k, value);
}

void appendBinaryRecord(std::string& out, const MeasurementRecord& record)
{
    const std::size_t at = out.size();
    out.resize(at + LONG_RECORD_SIZE);
    // Taken after the resize, which may move the string's buffer.
    auto* p = reinterpret_cast<std::uint8_t*>(out.data() + at);
    record.writeHead(p);
    // Every record written carries the mark the reader finds records by, also one read from a
    // text report without identification line.
    p[0] = 'K';
    p[1] = 'V';
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(record.velocityFactor));
    for (int i = 0; i < 4; ++i)
        p[VELOCITY_OFFSET + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    record.writeBlock(p + LONG_BLOCK_OFFSET);
    std::memcpy(p + LONG_RECORD_SIZE - TERMINATOR_SIZE, record.terminator.data(), TERMINATOR_SIZE);
}

} // namespace kv
