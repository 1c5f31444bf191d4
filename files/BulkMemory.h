#pragma once
// Memory for the large arrays of reading a file (its bytes, blocks of records), taken in huge
// pages where the system offers them, so that filling it costs a page fault per 2 MiB rather than
// one per 4 KiB.

#include <cstddef>
#include <memory>

namespace kv {

// Gives back what allocateBulk gave.
struct BulkRelease
{
    std::size_t size = 0; // as asked for

    void operator()(std::byte* memory) const noexcept;
};

using BulkMemory = std::unique_ptr<std::byte[], BulkRelease>;

// The smallest request that is taken in whole huge pages; anything smaller comes from the heap.
constexpr std::size_t HUGE_PAGE_SIZE = 2u << 20;

// `size` bytes, left uninitialised, aligned for any object. Throws std::bad_alloc when the system
// has no memory to give.
BulkMemory allocateBulk(std::size_t size);

// Gives the whole huge pages among the first `count` bytes of `memory` back to the system, which
// reads them as zero bytes from now on; memory taken from the heap stays as it is.
void giveBackBulk(const BulkMemory& memory, std::size_t count);

} // namespace kv
