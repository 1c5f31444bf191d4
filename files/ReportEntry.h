#pragma once
// One report found in a file, as the reader hands it to the report tree, and what the reader found
// in a file's bytes as a whole.

#include "model/MeasurementRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// "№" and `number`, with " - ERROR" appended for an error entry (UTF-8): "№3", "№4 - ERROR".
std::string reportEntryText(std::uint32_t number, bool error);

// Small on purpose: a crafted file may hold millions of error entries.
struct ReportEntry
{
    std::uint32_t number = 0; // the report's ordinal in its file, from 1
    bool error = false;
    // An error entry's line: the line near which reading failed, from 1; 0 for a good entry and for
    // the error entry added when a binary record interrupts an unfinished text report, which has none.
    std::uint32_t errorLine = 0;
    // A good entry's record; an error entry keeps no record, however much of the report was read.
    // The records of one file share the blocks they were allocated in (files/RecordBlocks.h): each
    // holds its block, which goes with the last of them.
    std::shared_ptr<MeasurementRecord> record;

    // The text the entry is listed under.
    std::string text() const { return reportEntryText(number, error); }
};

// Every entry of one file's bytes, and whether a last report was cut off and so left out: the bytes
// ended while it was still open, and it has no entry.
struct ReportScan
{
    std::vector<ReportEntry> entries;
    bool lastReportIncomplete = false;
};

} // namespace kv
