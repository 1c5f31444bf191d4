#pragma once
// The scan over a report file's bytes: text reports and binary records in file order.

#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "model/Evaluation.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kv {

// Every complete text report is evaluated once with `evaluation`; binary records only when the
// options ask for it. Good entries carry their record, error entries their line only. A report
// still open where the data ends gets no entry; the scan says it was there. A load cancelled
// through the options' progress ends the scan early with the entries found so far.
ReportScan scanReports(std::span<const std::uint8_t> data, const Evaluation& evaluation,
                       const ReadOptions& options = {});

// Told now and then how many bytes from the start of the data a scan has passed and will not look at
// again.
using ScannedBytes = std::function<void(std::size_t passed)>;

// The same scan over bytes that may be given back as it goes: `passed` hears of each megabyte or so.
ReportScan scanReports(std::span<const std::uint8_t> data, const Evaluation& evaluation,
                       const ReadOptions& options, const ScannedBytes& passed);

} // namespace kv
