#pragma once
// The scan over a report file's bytes: text reports and binary records in file order.

#include "files/ReportEntry.h"
#include "model/Evaluation.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

// Every complete text report is evaluated once with `evaluation`; binary records are not. Good
// entries carry their record, error entries their line only.
std::vector<ReportEntry> parseReports(std::span<const std::uint8_t> data, const Evaluation& evaluation);

} // namespace kv
