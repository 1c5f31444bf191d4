#pragma once
// One report found in a file, as the reader hands it to the report tree.

#include "model/MeasurementRecord.h"

#include <memory>
#include <string>

namespace kv {

struct ReportEntry
{
    std::string text;  // "№" and the ordinal, " - ERROR" appended for an error entry (UTF-8)
    bool error = false;
    // The record the entry owns: a good record, an error record (errorLine set), or none for the
    // error entry added when a binary record interrupts an unfinished text report.
    std::unique_ptr<MeasurementRecord> record;
};

} // namespace kv
