#include "files/BulkMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace kv {

namespace {

std::size_t roundUp(std::size_t size, std::size_t step)
{
    return (size + step - 1) / step * step;
}

} // namespace

void BulkRelease::operator()(std::byte* memory) const noexcept
{
    if (size < HUGE_PAGE_SIZE)
        ::operator delete(memory);
    else
        munmap(memory, roundUp(size, HUGE_PAGE_SIZE));
}

BulkMemory allocateBulk(std::size_t size)
{
    if (size < HUGE_PAGE_SIZE)
        return BulkMemory(static_cast<std::byte*>(::operator new(size)), BulkRelease{size});
    // A huge page must start on a boundary of its size: map one more and cut off what lies
    // before the first boundary and after the last page.
    const std::size_t length = roundUp(size, HUGE_PAGE_SIZE);
    void* mapped =
        mmap(nullptr, length + HUGE_PAGE_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(start, HUGE_PAGE_SIZE);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t after = start + HUGE_PAGE_SIZE - aligned; after > 0)
        munmap(reinterpret_cast<void*>(aligned + length), after);
    auto* memory = reinterpret_cast<std::byte*>(aligned);
    // Only advice: without transparent huge pages the memory is the same, in small pages.
    madvise(memory, length, MADV_HUGEPAGE);
    return BulkMemory(memory, BulkRelease{size});
}

void giveBackBulk(const BulkMemory& memory, std::size_t count)
{
    if (memory.get_deleter().size < HUGE_PAGE_SIZE)
        return;
    count = count / HUGE_PAGE_SIZE * HUGE_PAGE_SIZE;
    if (count > 0)
        madvise(memory.get(), count, MADV_DONTNEED);
}

} // namespace kv
