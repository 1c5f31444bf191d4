#pragma once
// The data text of one report: the lines the Data page and the printed report show.

#include "model/MeasurementRecord.h"
#include "model/ReportLabel.h"
#include "present/InterfaceTexts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The lines of one report node, UTF-8, without line ends; the last line is empty. An error record
// gives its error line, a good record its ten lines, no record nothing. `flags` are the ones to show
// (the record's own as the last evaluation left them, or judged by another rule), `fileText` and
// `reportText` the texts of the file node and the report node, `standardName` the name of the
// current standard, `decimalSeparator` the user's (".", "," ...).
std::vector<std::string> buildDataText(const MeasurementRecord* record, std::uint32_t flags,
                                       std::string_view fileText, std::string_view reportText,
                                       std::string_view standardName, const DataTextPhrases& texts,
                                       std::string_view decimalSeparator);

// The lines of an error entry read near `errorLine`: where reading failed, then the empty line.
std::vector<std::string> errorDataText(std::uint32_t errorLine, const DataTextPhrases& texts);

// The device number as the data text shows it: code page 1251 decoded, control bytes left out.
std::string deviceNumberText(const MeasurementRecord& record);

// The line that heads a report of a job: its label, its test time ("2026-03-14 10:22") and, for a
// report a later retest stands in for, that it is superseded; two blanks between them. Empty
// without a job.
std::string jobHeading(const ReportLabel& label, const SummaryPhrases& phrases);

} // namespace kv
