/*
 * Builds list entries and their display text; each factory sets only its own kind's fields and
 * leaves the rest at their defaults.
 */
#include "files/ReportEntry.h"

#include <string>

namespace kv {

std::string reportEntryText(std::uint32_t number, bool error)
{
    std::string text = "\xE2\x84\x96"; // the numero sign
    text += std::to_string(number);
    if (error)
        text += " - ERROR";
    return text;
}

ReportEntry ReportEntry::good(std::uint32_t number, MeasurementRecord* record)
{
    ReportEntry entry;
    // The mask keeps the ordinal within its 27-bit field.
    entry.number = number & MAX_ENTRY_NUMBER;
    entry.record = record;
    return entry;
}

ReportEntry ReportEntry::failed(std::uint32_t number, std::uint32_t line)
{
    ReportEntry entry;
    entry.number = number & MAX_ENTRY_NUMBER;
    entry.error = 1;
    entry.errorLine = line;
    return entry;
}

} // namespace kv
