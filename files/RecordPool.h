#pragma once
// Measurement records at addresses that never change, made many at a time: those a reader found in
// a file, and those of the open files and their edits, which refer to them by address.

#include "files/BulkMemory.h"
#include "model/MeasurementRecord.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

class RecordPool
{
public:
    RecordPool() = default;
    RecordPool(RecordPool&& other) noexcept;
    RecordPool& operator=(RecordPool&& other) noexcept;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    // Every record made here goes with the pool.
    ~RecordPool();

    // A new record equal to `record`, in the place of one released if there is one. Throws
    // std::bad_alloc when there is no memory for it.
    MeasurementRecord* add(const MeasurementRecord& record);
    // Gives back a record this pool made or adopted; its values go, and its place may be given again.
    void release(MeasurementRecord* record);
    // Takes over every record of `other`, which is left empty; the records keep their addresses.
    void adopt(RecordPool&& other);

    // Records made and not released.
    std::size_t size() const { return m_size; }
    // Records alive in every pool of the program, to check that each goes exactly once.
    static std::int64_t recordsAlive() { return s_alive.load(); }

private:
    struct Chunk
    {
        BulkMemory memory;
        std::size_t made = 0; // records constructed in it, from its start
    };

    void destroyAll() noexcept;

    std::vector<Chunk> m_chunks;            // the last one takes new records
    std::vector<MeasurementRecord*> m_free; // released places, each holding a default record
    std::size_t m_capacity = 0;             // records the last chunk holds
    std::size_t m_nextCapacity = 16;
    std::size_t m_size = 0;

    static std::atomic<std::int64_t> s_alive;
};

} // namespace kv
