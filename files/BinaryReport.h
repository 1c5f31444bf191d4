#pragma once
// Binary report records: recognition, reading and writing.

#include "model/MeasurementRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kv {

constexpr std::size_t SHORT_RECORD_SIZE = 1440;
constexpr std::size_t LONG_RECORD_SIZE = 1444;

struct BinaryRecord
{
    MeasurementRecord record;
    std::size_t size; // 1440 or 1444
};

// The size of the record that starts at `pos` (1440 for the short form, which is tested first,
// 1444 for the long one), or 0 when none does or it would reach past the end of `data`.
std::size_t binaryRecordSizeAt(std::span<const std::uint8_t> data, std::size_t pos);

// Fills `record` from the `size` bytes of a record that BinaryRecordSizeAt recognised at `bytes`.
void readBinaryRecordBytes(const std::uint8_t* bytes, std::size_t size, MeasurementRecord& record);
// The same, its measured values written into `values` rather than into the record's own.
void readBinaryRecordBytes(const std::uint8_t* bytes, std::size_t size, MeasurementRecord& record,
                           MeasuredValues& values);

// The record that starts at `pos`, if one does and lies wholly within `data`.
std::optional<BinaryRecord> readBinaryRecord(std::span<const std::uint8_t> data, std::size_t pos);

// Rounds to the nearest multiple of `step`, halves away from zero; 0 and NaN stay.
double roundToStep(double value, double step);

// Appends the long binary form of a record (1444 bytes, tag written as "KV").
void appendBinaryRecord(std::string& out, const MeasurementRecord& record);

} // namespace kv
