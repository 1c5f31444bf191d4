/*
 * Builds records in chunks of raw memory that never move, so a record's address holds even when
 * its pool is moved or adopted. New records fill the last chunk from its start, but a released
 * place is reused first. Every place counted in a chunk's made holds a constructed record, in use
 * or default, so chunks can be destroyed without asking which places were released.
 */
#include "files/RecordPool.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kv {

namespace {

// A chunk starts small, for files of a few reports, and doubles up to a huge page's worth.
constexpr std::size_t LARGEST_CHUNK = HUGE_PAGE_SIZE / sizeof(MeasurementRecord);

} // namespace

std::atomic<std::int64_t> RecordPool::s_alive{0};

RecordPool::RecordPool(RecordPool&& other) noexcept
    : m_chunks(std::move(other.m_chunks)), m_free(std::move(other.m_free)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_nextCapacity(std::exchange(other.m_nextCapacity, 16)),
      m_size(std::exchange(other.m_size, 0))
{
    other.m_chunks.clear();
    other.m_free.clear();
}

RecordPool& RecordPool::operator=(RecordPool&& other) noexcept
{
    if (this != &other) {
        // The pool's own records go first: replacing m_chunks would free their memory without
        // running their destructors.
        destroyAll();
        m_chunks = std::move(other.m_chunks);
        m_free = std::move(other.m_free);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_nextCapacity = std::exchange(other.m_nextCapacity, 16);
        m_size = std::exchange(other.m_size, 0);
        other.m_chunks.clear();
        other.m_free.clear();
    }
    return *this;
}

RecordPool::~RecordPool()
{
    destroyAll();
}

void RecordPool::destroyAll() noexcept
{
    for (Chunk& chunk : m_chunks) {
        auto* records = reinterpret_cast<MeasurementRecord*>(chunk.memory.get());
        std::destroy_n(records, chunk.made);
    }
    // Released places were subtracted in release, so only m_size is left to take off, although
    // more objects may have been destroyed above.
    s_alive -= std::int64_t(m_size);
    m_chunks.clear();
    m_free.clear();
    m_capacity = 0;
    m_size = 0;
}

MeasurementRecord* RecordPool::add(const MeasurementRecord& record)
{
    if (!m_free.empty()) {
        MeasurementRecord* place = m_free.back();
        *place = record;
        // Popped only after the assignment, so a copy that throws leaves the place on the free
        // list.
        m_free.pop_back();
        ++m_size;
        ++s_alive;
        return place;
    }
    if (m_chunks.empty() || m_chunks.back().made == m_capacity) {
        m_chunks.reserve(m_chunks.size() + 1);
        const std::size_t capacity = m_nextCapacity;
        m_chunks.push_back(Chunk{allocateBulk(capacity * sizeof(MeasurementRecord)), 0});
        // Set once the chunk is in the list, so a failed allocation leaves the pool unchanged.
        // Capacities run 16, 32, 64 and so on up to LARGEST_CHUNK.
        m_capacity = capacity;
        m_nextCapacity = std::min(capacity * 2, LARGEST_CHUNK);
    }
    Chunk& chunk = m_chunks.back();
    auto* place = ::new (static_cast<void*>(chunk.memory.get() + chunk.made * sizeof(MeasurementRecord)))
        MeasurementRecord(record);
    ++chunk.made;
    ++m_size;
    ++s_alive;
    return place;
}

void RecordPool::release(MeasurementRecord* record)
{
    m_free.reserve(m_free.size() + 1); // before the record changes: a failure leaves it as it was
    *record = MeasurementRecord();
    m_free.push_back(record);
    --m_size;
    --s_alive;
}

void RecordPool::adopt(RecordPool&& other)
{
    if (&other == this || other.m_chunks.empty())
        return;
    // Both reservations come before any chunk moves, so running out of memory here leaves both
    // pools whole.
    m_chunks.reserve(m_chunks.size() + other.m_chunks.size());
    m_free.reserve(m_free.size() + other.m_free.size());
    // The other's last chunk may have room left; it goes in front so that this pool's last one still
    // takes the new records.
    Chunk last = std::move(m_chunks.empty() ? other.m_chunks.back() : m_chunks.back());
    if (m_chunks.empty()) {
        other.m_chunks.pop_back();
        m_capacity = other.m_capacity;
    } else {
        m_chunks.pop_back();
    }
    for (Chunk& chunk : other.m_chunks)
        m_chunks.push_back(std::move(chunk));
    // With chunks A, B here and C, D in the other, the order becomes A, C, D, B, and m_capacity
    // still describes B.
    m_chunks.push_back(std::move(last));
    m_free.insert(m_free.end(), other.m_free.begin(), other.m_free.end());
    m_size += other.m_size;
    m_nextCapacity = std::max(m_nextCapacity, other.m_nextCapacity);
    other.m_chunks.clear();
    other.m_free.clear();
    other.m_size = 0;
    other.m_capacity = 0;
}

} // namespace kv
