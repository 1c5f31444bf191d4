#include "tester/ReportFetch.h"

#include "base/FileDescriptor.h"
#include "base/HomeFolder.h"
#include "base/TemporaryFile.h"
#include "files/TextReportReader.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace {

// The size of a TFTP data block without options; only the last block of a transfer is shorter.
constexpr std::size_t TFTP_BLOCK_SIZE = 512;

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isFolder(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

Failure transferFailed(std::string detail, int error = 0)
{
    return Failure{FailureKind::TransferFailed, {}, error, std::move(detail)};
}

Failure folderFailed(const std::string& folder, int error)
{
    return Failure{FailureKind::WriteFailed, folder, error, {}};
}

// Where the transfer's bytes go: the fetch's own file, and memory, to look for a report in them.
struct Sink
{
    TemporaryFile& file;
    std::uint64_t limit;
    std::string received;
    bool tooLarge = false;
    std::optional<Failure> writeFailure;
};

std::size_t writeReceived(char* data, std::size_t size, std::size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    const std::size_t length = size * count;
    if (length > sink.limit - sink.received.size()) {
        sink.tooLarge = true;
        return 0;
    }
    if (Result<void> written = sink.file.write(std::string_view(data, length)); !written) {
        sink.writeFailure = written.failure();
        return 0;
    }
    sink.received.append(data, length);
    return length;
}

// How often, at the least, the watch looks at a transfer. libcurl by itself looks once a second and
// keeps the TFTP timeouts in whole seconds, so a cancel or a timeout would wait for the next second.
constexpr long WATCH_INTERVAL_MS = 50;

// Watches the transfer every WATCH_INTERVAL_MS or more often: an abort asked for, nothing received
// within the connect timeout, or a stall, ends it; bytes received are told.
struct Watch
{
    const FetchOptions& options;
    curl_off_t lastBytes = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastChange = started;
    bool stalled = false;
    bool aborted = false;
};

int watchTransfer(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    Watch& watch = *static_cast<Watch*>(user);
    if (watch.options.abort && watch.options.abort->load()) {
        watch.aborted = true;
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    if (received != watch.lastBytes) {
        watch.lastBytes = received;
        watch.lastChange = now;
        if (watch.options.progress)
            watch.options.progress(std::uint64_t(received));
    } else if (now - watch.lastChange >= std::chrono::milliseconds(watch.options.stallTimeoutMs) ||
               (received == 0 &&
                now - watch.started >= std::chrono::milliseconds(watch.options.connectTimeoutMs))) {
        watch.stalled = true;
        return 1;
    }
    return 0;
}

CURLcode globalInit()
{
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return result;
}

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct CurlMultiDeleter
{
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Runs the transfer set up in `curl` to its end, waking at least every WATCH_INTERVAL_MS so that
// libcurl asks the watch as often; libcurl's result.
CURLcode perform(CURL* curl)
{
    const std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    int running = 1;
    CURLMcode state = CURLM_OK;
    while (running != 0 && state == CURLM_OK) {
        state = curl_multi_perform(multi.get(), &running);
        if (running != 0 && state == CURLM_OK)
            state = curl_multi_poll(multi.get(), nullptr, 0, int(WATCH_INTERVAL_MS), nullptr);
    }
    CURLcode result = state == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            result = message->data.result;
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

// How a transfer ended: libcurl's result, the system's error number where there was one, and
// whether the watch ended it.
struct Ending
{
    CURLcode code = CURLE_OK;
    long systemError = 0;
    bool stalled = false;
    bool aborted = false;
    bool receivedAny = false;
};

// Reads tftp://host:port/temp in binary mode, handing the bytes to `write` with `data`.
Ending transfer(const std::string& host, int port, const FetchOptions& options, curl_write_callback write,
                void* data)
{
    if (const CURLcode rc = globalInit(); rc != CURLE_OK)
        return {rc};
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {CURLE_FAILED_INIT};
    const std::string url = "tftp://" + host + ":" + std::to_string(port) + "/temp";
    Watch watch{options};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "tftp");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, long(CURLPROTO_TFTP));
#endif
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // octet mode: the file arrives byte for byte
    // A plain read request without options, which every TFTP server understands; with the size
    // option libcurl would also refuse an empty file.
    curl_easy_setopt(c, CURLOPT_TFTP_NO_OPTIONS, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, ""); // straight to the tester, whatever the environment says
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, data);
    // libcurl asks whenever perform() wakes it, also during the TFTP transfer itself.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &watch);
    Ending ending;
    ending.code = perform(c);
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &ending.systemError);
    ending.stalled = watch.stalled;
    ending.aborted = watch.aborted;
    ending.receivedAny = watch.lastBytes > 0;
    return ending;
}

// Why a transfer failed, in the program's terms rather than libcurl's words: the tester's silence,
// its refusals and an unknown name have kinds of their own; the rest carries the system's error
// number where there is one, libcurl's words only where there is none.
Failure failureOf(const Ending& ending, const std::string& host)
{
    if (ending.aborted)
        return Failure{FailureKind::Cancelled, {}, 0, {}};
    if (ending.stalled || ending.code == CURLE_OPERATION_TIMEDOUT)
        return Failure{ending.receivedAny ? FailureKind::TesterStoppedAnswering
                                          : FailureKind::TesterNotAnswering,
                       {},
                       0,
                       host};
    switch (ending.code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return Failure{FailureKind::TesterNotFound, {}, 0, host};
    case CURLE_TFTP_NOTFOUND:
        return Failure{FailureKind::NoReportOnTester, {}, 0, host};
    case CURLE_TFTP_PERM:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_TFTP_ILLEGAL:
    case CURLE_TFTP_UNKNOWNID:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_TFTP_NOSUCHUSER:
        return Failure{FailureKind::TesterRefused, {}, 0, host};
    default:
        break;
    }
    if (ending.systemError != 0)
        return transferFailed({}, int(ending.systemError));
    return transferFailed(curl_easy_strerror(ending.code));
}

// Whether `bytes` hold at least one report that the reader takes whole, and are not cut off.
// libcurl ends a TFTP transfer early, as a success, when a short copy of the last block arrives
// again, which leaves the bytes ending on a block boundary; a report file ends with the empty line
// after its last report (CR LF CR LF, after a binary record too), so bytes that end on a boundary
// without it were cut off.
bool holdsCompleteReport(const std::string& bytes)
{
    if (bytes.size() % TFTP_BLOCK_SIZE == 0 && !bytes.ends_with("\r\n\r\n"))
        return false;
    const ReportScan scan =
        scanReports({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, Evaluation{});
    for (const ReportEntry& entry : scan)
        if (!entry.isError())
            return true;
    return false;
}

} // namespace

bool validTesterAddress(std::string_view address)
{
    if (address.empty())
        return false;
    for (const char c : address)
        if (!isAsciiLetterOrDigit(c) && c != '.' && c != '-')
            return false;
    return true;
}

bool isIPv4Address(std::string_view address)
{
    int numbers = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (digits < address.size() && address[digits] >= '0' && address[digits] <= '9') {
            value = value * 10 + (address[digits] - '0');
            if (++digits > 3)
                return false;
        }
        if (digits == 0 || value > 255 || (digits > 1 && address[0] == '0'))
            return false;
        ++numbers;
        address.remove_prefix(digits);
        if (address.empty())
            return numbers == 4;
        if (address[0] != '.' || numbers == 4)
            return false;
        address.remove_prefix(1);
    }
}

bool isHostName(std::string_view address)
{
    if (address.empty() || address.size() > 253)
        return false;
    std::string_view label;
    while (!address.empty()) {
        const std::size_t dot = address.find('.');
        label = address.substr(0, dot);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label)
            if (!isAsciiLetterOrDigit(c) && c != '-')
                return false;
        if (dot == std::string_view::npos)
            break;
        address.remove_prefix(dot + 1);
        if (address.empty())
            return false; // a dot at the end
    }
    // A name of numbers alone would be an address, and a wrong one.
    return label.find_first_not_of("0123456789") != std::string_view::npos;
}

std::string reportFileName(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    // to_time_t may round; take the hundredths from the whole seconds below the time.
    auto whole = std::chrono::system_clock::from_time_t(seconds);
    std::time_t shown = seconds;
    if (whole > time) {
        shown -= 1;
        whole -= std::chrono::seconds(1);
    }
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(time - whole).count() / 10;
    std::tm local{};
    localtime_r(&shown, &local);
    char text[80];
    std::snprintf(text, sizeof text, "Report %04d.%02d.%02d %02d.%02d.%02d.%02d.txt", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  int(hundredths));
    return text;
}

std::string reportFolder(const std::string& lastOpenPath)
{
    std::string folder = lastOpenPath;
    if (folder.empty())
        return homeFolder();
    if (folder.back() == '\\' && !isFolder(expandHomeFolder(folder))) {
        while (folder.size() > 1 && folder.back() == '\\')
            folder.pop_back();
    }
    return expandHomeFolder(folder);
}

Result<std::string> fetchReport(const std::string& host, int port, const std::string& lastOpenPath,
                                const FetchOptions& options)
{
    if (!validTesterAddress(host))
        return Failure{FailureKind::NotTesterAddress, {}, 0, host};
    if (port < 1 || port > 65535)
        return Failure{FailureKind::NotPort, {}, 0, std::to_string(port)};
    const auto started = options.now ? options.now() : std::chrono::system_clock::now();

    const std::string folderPath = reportFolder(lastOpenPath);
    const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return folderFailed(folderPath, errno);
    // The fetch's own file: removed when the fetch fails, whatever else the folder holds.
    Result<TemporaryFile> created = TemporaryFile::create(folder.get(), folderPath);
    if (!created)
        return created.failure();
    TemporaryFile& file = created.value();

    Sink sink{file, options.sizeLimit, {}, false, std::nullopt};
    const Ending ending = transfer(host, port, options, writeReceived, &sink);
    if (sink.tooLarge)
        return Failure{FailureKind::FileTooLarge, {}, 0, {}};
    if (sink.writeFailure)
        return *sink.writeFailure;
    if (ending.code != CURLE_OK)
        return failureOf(ending, host);
    if (!holdsCompleteReport(sink.received))
        return Failure{FailureKind::NoCompleteReport, {}, 0, {}};
    sink.received = std::string(); // the bytes are on disk
    // The whole file on disk before it takes the report's name.
    if (Result<void> finished = file.finish(); !finished)
        return finished.failure();
    // A name already taken moves the time on by one hundredth: no file is ever replaced.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = reportFileName(started + std::chrono::milliseconds(10 * attempt));
        const Result<void> placed = file.place(name, false);
        if (placed)
            return joinPath(folderPath, name);
        if (placed.failure().systemError != EEXIST)
            return placed.failure();
    }
    return folderFailed(folderPath, EEXIST);
}

Result<TesterAnswer> checkTester(const std::string& host, int port, const FetchOptions& options)
{
    if (!validTesterAddress(host))
        return Failure{FailureKind::NotTesterAddress, {}, 0, host};
    if (port < 1 || port > 65535)
        return Failure{FailureKind::NotPort, {}, 0, std::to_string(port)};
    // The first bytes are the answer; refusing them ends the read there.
    bool answered = false;
    const curl_write_callback firstBytes = [](char*, std::size_t, std::size_t, void* user) -> std::size_t {
        *static_cast<bool*>(user) = true;
        return 0;
    };
    const Ending ending = transfer(host, port, options, firstBytes, &answered);
    if (answered)
        return TesterAnswer::ReportOffered;
    if (ending.code == CURLE_OK || ending.code == CURLE_TFTP_NOTFOUND)
        return TesterAnswer::NothingOffered;
    return failureOf(ending, host);
}

} // namespace kv
