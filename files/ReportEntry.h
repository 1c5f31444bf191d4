#pragma once
// One report found in a file, as the reader hands it to the report tree, and what the reader found
// in a file's bytes as a whole.

#include "files/RecordPool.h"
#include "model/MeasurementRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// "№" and `number`, with " - ERROR" appended for an error entry (UTF-8): "№3", "№4 - ERROR".
std::string reportEntryText(std::uint32_t number, bool error);

// The largest ordinal an entry keeps: far more entries than the largest file read can hold.
constexpr std::uint32_t MAX_ENTRY_NUMBER = (1u << 27) - 1;

// Sixteen bytes on purpose: a crafted file may hold millions of error entries.
struct ReportEntry
{
    std::uint32_t number : 27 = 0; // the report's ordinal in its file, from 1
    std::uint32_t error : 1 = 0;
    // Left 0 by the reader: room for four marks of whoever lists the entry (the window's changed mark).
    std::uint32_t marks : 4 = 0;
    // An error entry's line: the line near which reading failed, from 1; 0 for a good entry and for
    // the error entry added when a binary record interrupts an unfinished text report, which has none.
    std::uint32_t errorLine = 0;
    // A good entry's record, kept by the pool of its scan or of whoever took the entries over; an error
    // entry keeps no record, however much of the report was read.
    MeasurementRecord* record = nullptr;

    // A good entry with its record, and an error entry with its line.
    static ReportEntry good(std::uint32_t number, MeasurementRecord* record);
    static ReportEntry failed(std::uint32_t number, std::uint32_t line);

    bool isError() const { return error != 0; }
    // The text the entry is listed under.
    std::string text() const { return reportEntryText(number, isError()); }
};
static_assert(sizeof(ReportEntry) == 16);

// Every entry of one file's bytes with the records of its good entries, and whether a last report was
// cut off and so left out: the bytes ended while it was still open, and it has no entry. The entries
// refer to the records by address: they are valid while the scan, or the pool that adopted its
// records, lives.
struct ReportScan
{
    std::vector<ReportEntry> entries;
    RecordPool records;
    bool lastReportIncomplete = false;

    // The entries, as a list.
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const ReportEntry& operator[](std::size_t index) const { return entries[index]; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
};

} // namespace kv
