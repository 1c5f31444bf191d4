#pragma once
// The scan over a report file's bytes: text reports and binary records in file order.

#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "model/Evaluation.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

// Every complete text report is evaluated once with `evaluation`; binary records only when the
// options ask for it. Good entries carry their record, error entries their line only. A report
// still open where the data ends gets no entry; the scan says it was there. A load cancelled
// through the options' progress ends the scan early with the entries found so far.
ReportScan scanReports(std::span<const std::uint8_t> data, const Evaluation& evaluation,
                       const ReadOptions& options = {});

// The entries of scanReports alone.
std::vector<ReportEntry> parseReports(std::span<const std::uint8_t> data, const Evaluation& evaluation,
                                      const ReadOptions& options = {});

} // namespace kv
