#pragma once
// What a reader running in another thread shares with the thread that waits for it, and what it
// does beyond reading.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The first 8 bytes of the SHA-256 of a report's bytes as read: printed as 16 hexadecimal digits.
using ReportFingerprint = std::array<std::uint8_t, 8>;

// What a file's bytes give to check a certificate against them.
struct FileFingerprints
{
    std::string sha256;     // of all the file's bytes, 64 hexadecimal digits
    std::uint64_t size = 0; // how many bytes that is
    // One per entry, in entry order: a good report's from its own bytes, from its begin line to the
    // empty line after its end line (a binary record's from its tag to its end mark); zeros for an
    // error entry.
    std::vector<ReportFingerprint> reports;
};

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
    // Where the scan puts the fingerprints of the file and of its reports; none: they are not made,
    // which is the usual case, as hashing costs more than reading.
    FileFingerprints* fingerprints = nullptr;
};

} // namespace kv
