#include "files/ValueBlocks.h"

#include "files/BinaryReport.h"
#include "files/BulkMemory.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace kv {

namespace {

// A block starts small, for files of a few reports, and doubles up to a huge page's worth: a large
// file then costs a page fault per 2 MiB of values, and its last, partly used block wastes little
// next to its values.
constexpr std::size_t FIRST_BLOCK = 16;

template <typename Slot> constexpr std::size_t LARGEST_BLOCK = HUGE_PAGE_SIZE / sizeof(Slot);

} // namespace

// Values are released with their block's memory and never one by one.
static_assert(std::is_trivially_destructible_v<MeasuredValues>);

ValueBlocks::ValueBlocks(std::size_t dataSize)
    : m_left(dataSize / SHORT_RECORD_SIZE + 1), m_nextSize(FIRST_BLOCK)
{
}

ValueBlocks::Slot* ValueBlocks::nextSlot()
{
    if (m_used == m_capacity) {
        m_capacity = std::clamp<std::size_t>(m_left, 1, m_nextSize);
        const std::size_t bytes =
            m_capacity == LARGEST_BLOCK<Slot> ? HUGE_PAGE_SIZE : m_capacity * sizeof(Slot);
        // Left uninitialised: each slot gets its values when they are taken.
        BulkMemory memory = allocateBulk(bytes);
        m_block = std::shared_ptr<Slot[]>(reinterpret_cast<Slot*>(memory.release()), [bytes](Slot* block) {
            BulkRelease{bytes}(reinterpret_cast<std::byte*>(block));
        });
        m_used = 0;
        m_nextSize = std::min(m_nextSize * 2, LARGEST_BLOCK<Slot>);
    }
    if (m_left > 0)
        --m_left;
    return &m_block[m_used++];
}

std::shared_ptr<MeasuredValues> ValueBlocks::take(const MeasuredValues& values)
{
    auto* v = ::new (static_cast<void*>(nextSlot()->bytes)) MeasuredValues(values);
    return std::shared_ptr<MeasuredValues>(m_block, v);
}

} // namespace kv
