#pragma once
// Fetching the tester's report file: a TFTP read of the remote file "temp" into the last open folder,
// stored under a name made from the date and time when it holds a complete report. Blocking; run it
// off the user-interface thread.

#include "base/Result.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

constexpr int TFTP_PORT = 69;
constexpr std::uint64_t REPORT_FETCH_SIZE_LIMIT = 256ull * 1024 * 1024;

// Only letters, digits, dots and hyphens, and at least one of them. Nothing else reaches the network.
bool validTesterAddress(std::string_view address);

// Four decimal numbers of 0 to 255 joined by dots, none with a leading zero (which some resolvers
// read as octal): "192.168.0.100".
bool isIPv4Address(std::string_view address);
// A host name: labels of 1 to 63 letters, digits and hyphens, none beginning or ending with a
// hyphen, joined by dots, 253 characters at most, the last label not all digits ("vantrel-7.lan").
bool isHostName(std::string_view address);
// What the Options dialog takes as the tester's address: an IPv4 address or a host name.
inline bool acceptableTesterAddress(std::string_view address)
{
    return isIPv4Address(address) || isHostName(address);
}

// "Report " + year.month.day + " " + hours.minutes.seconds.hundredths + ".txt" in local time, every
// field two digits (the year four).
std::string reportFileName(std::chrono::system_clock::time_point time);

// The folder a fetch writes into: nothing is the home folder, "%USERPROFILE%" stands for it; a
// trailing backslash, as the folder of an Open may carry, is dropped when the folder is not found
// with it.
std::string reportFolder(const std::string& lastOpenPath);

struct FetchOptions
{
    // A tester that sends nothing for this long from the start does not answer.
    long connectTimeoutMs = 5000;
    // A transfer that receives nothing for this long fails; a slow but steady one goes on.
    long stallTimeoutMs = 10000;
    // The longest a whole transfer may take.
    long totalTimeoutMs = 600000;
    std::uint64_t sizeLimit = REPORT_FETCH_SIZE_LIMIT;
    // The clock that names the file; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> now;
    // Set, from any thread, to end the transfer within a tenth of a second (Cancelled); none: never.
    const std::atomic<bool>* abort = nullptr;
    // Told the bytes received so far, on the fetching thread, whenever more have come; none: not told.
    std::function<void(std::uint64_t received)> progress;
};

// Fetches tftp://host:port/temp in binary mode into reportFolder(lastOpenPath) and gives the new
// report file's path. The transfer goes into a file of its own, created exclusively under a name
// unique to this fetch; only a complete transfer whose bytes hold at least one complete report
// becomes a report file (else NoCompleteReport), and an existing file is never overwritten. A
// failed fetch leaves nothing behind, and no other file in the folder is ever touched. An invalid
// address (NotTesterAddress) or port (NotPort) touches nothing at all; a folder that cannot be
// written into is WriteFailed; more than the size limit is FileTooLarge; the tester's silence,
// refusals and a name that is not known are their own kinds (TesterNotAnswering ...); anything else
// that fails is TransferFailed, with the system's error number where the system said why. Safe to
// call from several threads at once.
Result<std::string> fetchReport(const std::string& host, int port, const std::string& lastOpenPath,
                                const FetchOptions& options = {});

// What the tester said when asked whether it answers.
enum class TesterAnswer
{
    ReportOffered,  // it began to send its report file
    NothingOffered, // it answered that it holds no report file, or sent an empty one
};

// Whether the tester at host:port answers: a TFTP read of its report file, ended and discarded as
// soon as the first bytes arrive, so it asks the tester for nothing else and writes nothing. Fails
// as fetchReport does (NotTesterAddress, NotPort, TesterNotAnswering ...).
Result<TesterAnswer> checkTester(const std::string& host, int port, const FetchOptions& options = {});

} // namespace kv
