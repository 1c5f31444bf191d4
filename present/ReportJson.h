#pragma once
// Reports as JSON for scripts: each entry with its verdicts, worst margins, checks passed, wire-map
// faults and measured values, and the opening of a file's object. Text from a file or a user (a
// path, a label) may hold any bytes: what is not UTF-8 becomes U+FFFD, and control characters are
// escaped, so the output is always valid JSON that a terminal shows as it is.

#include "model/Evaluation.h"
#include "model/MeasurementRecord.h"
#include "model/ReportLabel.h"

#include <span>
#include <string>
#include <string_view>

namespace kv {

// One entry of a file as the reader left it.
struct JsonEntry
{
    std::string_view text;                     // "№3", "№4 - ERROR"
    bool error = false;                        // an entry that could not be read
    std::uint32_t errorLine = 0;               // the line near which reading failed; 0 for none
    const MeasurementRecord* record = nullptr; // the record of a good entry
    const ReportLabel* mark = nullptr; // with a job: its label and test time (empty: null), superseded
};

// `text` as a JSON string appended to `out`.
void appendJsonString(std::string& out, std::string_view text);

// `texts` as a JSON array of strings appended to `out`.
void appendJsonStrings(std::string& out, std::span<const std::string> texts);

// The opening of one file's object, up to and including `"entries":[`: its path (and `pathBytes`,
// its bytes in hex, when the path is not UTF-8, so the file stays findable), its name, whether it
// was read, and `unreadReason` when it was not (none: it was read).
std::string jsonFileOpening(std::string_view path, std::string_view name, const std::string* unreadReason);

// One entry's object appended to `out`, judged afresh with `evaluation` (a binary file's records
// keep the verdict bits they were saved with).
void appendJsonEntry(std::string& out, const JsonEntry& entry, const Evaluation& evaluation);

} // namespace kv
