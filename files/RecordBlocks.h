#pragma once
// Measurement records handed out from blocks of many, so that reading a file costs one allocation
// per block rather than one per report.

#include "model/MeasurementRecord.h"

#include <cstddef>
#include <memory>

namespace kv {

class RecordBlocks
{
public:
    // Blocks for a file of `dataSize` bytes, which cannot hold more records than binary records of
    // the shorter form would fill; no block is made before the first record is taken.
    explicit RecordBlocks(std::size_t dataSize);

    // A new record equal to `record`. It shares its block's lifetime: the block goes when the last
    // record taken from it goes, wherever that record has been moved or copied to meanwhile.
    std::shared_ptr<MeasurementRecord> take(const MeasurementRecord& record);
    // A new default record (MeasurementRecord{}), with the same lifetime rule.
    std::shared_ptr<MeasurementRecord> take();

private:
    struct alignas(MeasurementRecord) Slot
    {
        std::byte bytes[sizeof(MeasurementRecord)];
    };

    // The slot the next record goes into, in a new block when the current one is full.
    Slot* nextSlot();

    std::size_t m_left;     // records the data may still hold
    std::size_t m_nextSize; // records in the next block
    std::shared_ptr<Slot[]> m_block;
    std::size_t m_used = 0; // slots taken in m_block
    std::size_t m_capacity = 0;
};

} // namespace kv
