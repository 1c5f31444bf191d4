#pragma once
// Fetching the tester's report file: a TFTP read of the remote file "temp" into the last open folder,
// stored under a name made from the date and time. Blocking; run it off the user-interface thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

constexpr int TFTP_PORT = 69;
constexpr std::uint64_t REPORT_FETCH_SIZE_LIMIT = 256ull * 1024 * 1024;

// The folder text that stands for the user's home folder (the settings' default).
inline constexpr std::string_view HOME_FOLDER_TEXT = "%USERPROFILE%";

// Only letters, digits, dots and hyphens, and at least one of them. Nothing else reaches the network.
bool validTesterAddress(std::string_view address);

// "Report " + year.month.day + " " + hours.minutes.seconds.hundredths + ".txt" in local time, every
// field two digits (the year four).
std::string reportFileName(std::chrono::system_clock::time_point time);

// "TFTP" and exactly four more characters: the leftovers that are removed before and after a fetch.
bool isTftpTempName(std::string_view name);

// The folder a fetch writes into: "%USERPROFILE%" (or nothing) is the home folder; a trailing
// backslash, as the folder of an Open may carry, is dropped when the folder is not found with it.
std::string reportFolder(const std::string& lastOpenPath);

struct FetchOptions
{
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 60000;
    std::uint64_t sizeLimit = REPORT_FETCH_SIZE_LIMIT;
    // The clock that names the file; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> now;
};

struct FetchResult
{
    std::string path;  // the new report file, when the fetch succeeded
    std::string error; // why it failed: the transfer's or the system's reason
    bool ok() const { return error.empty(); }
};

// Fetches tftp://host:port/temp in binary mode into reportFolder(lastOpenPath). Only a complete
// transfer becomes a report file, and an existing file is never overwritten; a failed transfer
// leaves nothing behind. An invalid address touches nothing at all. Safe to call from several
// threads at once.
FetchResult fetchReport(const std::string& host, int port, const std::string& lastOpenPath,
                        const FetchOptions& options = {});

} // namespace kv
