#pragma once
// Loading one report file by path, as Open and a drop do.

#include "base/Result.h"
#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "model/Evaluation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The largest report file that is read.
constexpr std::uint64_t MAX_REPORT_FILE_SIZE = 256ull * 1024 * 1024;

// The name a file is listed under: the path's last component.
std::string fileNameOf(const std::string& path);

// Every report of the regular file at `path`, in file order, and whether its last report was cut
// off; each complete text report judged with `evaluation`, binary records too when the options ask
// for it. A file that cannot be opened, is no regular file, is empty, is larger than
// MAX_REPORT_FILE_SIZE, cannot be read or does not fit in memory (NotEnoughMemory) gives its
// failure instead, and so does a load cancelled through the options' progress.
Result<ReportScan> loadReportFile(const std::string& path, const Evaluation& evaluation,
                                  const ReadOptions& options = {});

} // namespace kv
