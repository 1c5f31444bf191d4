#pragma once
// One report of the tester: one cable measured once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kv {

constexpr std::uint32_t FLAG_WIREMAP = 0x1;
constexpr std::uint32_t FLAG_LENGTH = 0x2;
constexpr std::uint32_t FLAG_RESISTANCE = 0x4;
constexpr std::uint32_t FLAG_NOISE = 0x8;
constexpr std::uint32_t FLAG_NEXT = 0x10;
constexpr std::uint32_t FLAG_ATTENUATION = 0x20;
constexpr std::uint32_t FLAG_NEXT_PASS = 0x40;
constexpr std::uint32_t FLAG_ATTENUATION_PASS = 0x80;
constexpr std::uint32_t FLAG_WIREMAP_GOOD = 0x1000000;

constexpr int PAIR_COUNT = 4;          // TX, RX, BI3, BI4, always in this order
constexpr int TRACE_SAMPLES = 128;     // length trace samples per pair
constexpr int FREQUENCY_SAMPLES = 100; // NEXT and attenuation samples per pair, one per 2 MHz
constexpr int WIREMAP_CELLS = 64;      // 8 x 8, row after row
constexpr double DEFAULT_VELOCITY_FACTOR = 1.41;
// The velocity factors that are taken as measured; any other is replaced by the default.
constexpr double MIN_VELOCITY_FACTOR = 1.0;
constexpr double MAX_VELOCITY_FACTOR = 2.0;

// Size of the block from flags through attenuation as binary files hold it.
constexpr std::size_t RECORD_BLOCK_SIZE = 1428;
// tag and deviceNumber, the bytes in front of the block.
constexpr std::size_t RECORD_HEAD_SIZE = 8;

// The measured values of a record: the block from lengths through attenuation.
struct MeasuredValues
{
    std::array<float, PAIR_COUNT> lengths{};
    std::array<float, PAIR_COUNT> resistances{};
    std::array<float, PAIR_COUNT> noise{};
    std::array<std::uint8_t, WIREMAP_CELLS> wireMap = freshWireMap();
    std::array<std::array<std::int8_t, TRACE_SAMPLES>, PAIR_COUNT> lengthTrace{};
    std::array<std::array<std::int8_t, FREQUENCY_SAMPLES>, PAIR_COUNT> next{};
    std::array<std::array<std::int8_t, FREQUENCY_SAMPLES>, PAIR_COUNT> attenuation{};

    bool operator==(const MeasuredValues&) const = default;

    // The values of a fresh record: zero, the wire map all 255.
    static const MeasuredValues& fresh();

private:
    static constexpr std::array<std::uint8_t, WIREMAP_CELLS> freshWireMap()
    {
        std::array<std::uint8_t, WIREMAP_CELLS> m{};
        m.fill(255);
        return m;
    }
};

// Reads and writes the block from flags through attenuation, little-endian, fields in declaration
// order (the flags apart).
void readValues(const std::uint8_t* block, std::uint32_t& flags, MeasuredValues& values);
void writeValues(std::uint8_t* block, std::uint32_t flags, const MeasuredValues& values);

// A record keeps its measured values apart and shares them: a report that holds none of them (only
// its begin, identification and end lines, say) costs a few dozen bytes, and a copy of a record costs
// no more than that until one of them is written.
struct MeasurementRecord
{
    std::array<std::uint8_t, 2> tag{};
    std::array<std::uint8_t, 6> deviceNumber{};
    std::uint32_t flags = 0;
    double velocityFactor = DEFAULT_VELOCITY_FACTOR;
    std::uint32_t errorLine = 0;
    std::array<std::uint8_t, 4> terminator{13, 10, 13, 10};

    // A default-constructed record is the fresh record the text reader starts with.
    static MeasurementRecord fresh(std::uint32_t errorLine = 0);

    bool isGood() const { return errorLine == 0; }

    // The measured values: those of a fresh record until some were written.
    const MeasuredValues& values() const { return m_values ? *m_values : MeasuredValues::fresh(); }
    // The values to write into, this record's alone: copied first when they are shared with another
    // record or are still the fresh ones.
    MeasuredValues& editValues();
    // Takes `values` as its own, to share with its copies; none: the fresh values again.
    void setValues(std::shared_ptr<MeasuredValues> values) { m_values = std::move(values); }
    // Whether the record keeps values of its own rather than the fresh ones.
    bool holdsValues() const { return m_values != nullptr; }

    // The 1428-byte block, little-endian, fields in declaration order.
    void readBlock(const std::uint8_t* block);
    void writeBlock(std::uint8_t* block) const;
    // The 8 bytes of tag and deviceNumber.
    void readHead(const std::uint8_t* head);
    void writeHead(std::uint8_t* head) const;

    // Equal fields and equal values, wherever the values are kept.
    bool operator==(const MeasurementRecord& other) const;

private:
    std::shared_ptr<MeasuredValues> m_values; // none: the fresh values
};

// The velocity factor the evaluation and the plots use: `factor` itself from 1.0 to 2.0, else
// (also when it is not a number) the default 1.41.
constexpr double usedVelocityFactor(double factor)
{
    return factor >= MIN_VELOCITY_FACTOR && factor <= MAX_VELOCITY_FACTOR ? factor : DEFAULT_VELOCITY_FACTOR;
}

} // namespace kv
