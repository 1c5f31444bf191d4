#pragma once
// Writing the good reports of a file node to disk. Records that are null or carry an error line
// are left out. Both writers replace the target only after the whole file was written; the result
// is a failure naming the file when it could not be written.

#include "base/Result.h"
#include "model/MeasurementRecord.h"

#include <span>
#include <string>

namespace kv {

// Writes the text form (as the tester writes it) or the binary form (records tagged "KV") to `path`,
// formatted a piece at a time so that a big file is never in memory whole.
Result<void> writeTextReports(std::span<const MeasurementRecord* const> records, const std::string& path);
Result<void> writeBinaryReports(std::span<const MeasurementRecord* const> records, const std::string& path);

// The bytes each writer would put in the file.
std::string formatTextReports(std::span<const MeasurementRecord* const> records);
std::string formatBinaryReports(std::span<const MeasurementRecord* const> records);

} // namespace kv
