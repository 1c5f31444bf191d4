#pragma once
// The measured values of records, handed out from blocks of many, so that reading a file costs one
// allocation per block rather than one per report.

#include "model/MeasurementRecord.h"

#include <cstddef>
#include <memory>

namespace kv {

class ValueBlocks
{
public:
    // Blocks for a file of `dataSize` bytes, which cannot hold more reports with values than binary
    // records of the shorter form would fill; no block is made before the first values are taken.
    explicit ValueBlocks(std::size_t dataSize);

    // New values equal to `values`. They share their block's lifetime: the block goes when the last
    // values taken from it go, wherever the records holding them have been moved or copied to.
    std::shared_ptr<MeasuredValues> take(const MeasuredValues& values);

private:
    struct alignas(MeasuredValues) Slot
    {
        std::byte bytes[sizeof(MeasuredValues)];
    };

    // The slot the next values go into, in a new block when the current one is full.
    Slot* nextSlot();

    std::size_t m_left;     // values the data may still hold
    std::size_t m_nextSize; // values in the next block
    std::shared_ptr<Slot[]> m_block;
    std::size_t m_used = 0; // slots taken in m_block
    std::size_t m_capacity = 0;
};

} // namespace kv
