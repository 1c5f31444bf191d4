#pragma once
// Loading one report file by path, as Open and a drop do.

#include "files/ReportEntry.h"
#include "model/Evaluation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr std::uint64_t MAX_REPORT_FILE_SIZE = 256ull * 1024 * 1024;

struct LoadedFile
{
    std::string path;
    std::string name;   // the file node's text: the path's last component
    bool read = false;  // false: listed without reports
    std::string reason; // why it was not read, when it was not
    std::vector<ReportEntry> entries;
};

// The file node's text for a path.
std::string fileNodeText(const std::string& path);

LoadedFile loadReportFile(const std::string& path, const Evaluation& evaluation);

} // namespace kv
