#pragma once
// What a reader running in another thread shares with the thread that waits for it, and what it
// does beyond reading.

#include <atomic>
#include <cstdint>

namespace kv {

// How far the readers of one load got, and whether they are to stop. Several readers may share one.
struct LoadProgress
{
    // Work done, in bytes: each file counts its size once as it is read from disk and once more as
    // its reports are scanned, so a load is done at twice the size of its files.
    std::atomic<std::uint64_t> done{0};
    // Set by the waiting thread; a reader that sees it stops soon and gives up what it read.
    std::atomic<bool> cancelled{false};
};

struct ReadOptions
{
    // Binary records are judged too, as text reports always are; as read, their verdicts are the
    // ones the file holds.
    bool evaluateBinaryRecords = false;
    // Where the reader counts its work and looks for a cancel; none: it runs to the end unseen.
    LoadProgress* progress = nullptr;
};

} // namespace kv
