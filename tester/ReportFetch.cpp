#include "tester/ReportFetch.h"

#include "base/FileDescriptor.h"
#include "base/HomeFolder.h"

#include <curl/curl.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace kv {

namespace {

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

// The temporary files of fetches running in this process. A fetch that starts clears the
// leftovers of earlier ones from the folder, but must not take the file of one still running.
std::mutex activeMutex;
std::set<std::pair<dev_t, ino_t>> activeTemporaries;

void removeTftpLeftovers(int folder)
{
    const int listing = ::dup(folder);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    ::rewinddir(dir);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isTftpTempName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);

    for (const std::string& name : names) {
        std::lock_guard lock(activeMutex);
        struct stat st = {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (activeTemporaries.count({st.st_dev, st.st_ino}))
            continue;
        ::unlinkat(folder, name.c_str(), 0);
    }
}

// Creates "TFTP" + four characters exclusively in the folder and marks it as in use.
struct Temporary
{
    std::string name;
    std::pair<dev_t, ino_t> id{};
};

int createTemporary(int folder, Temporary& temporary)
{
    static constexpr char letters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    int error = EEXIST;
    for (int attempt = 0; attempt < 200 && error == EEXIST; ++attempt) {
        std::string name = "TFTP";
        for (int i = 0; i < 4; ++i)
            name += letters[pick(random)];
        std::lock_guard lock(activeMutex);
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            continue;
        }
        struct stat st = {};
        ::fstat(fd, &st);
        temporary = {std::move(name), {st.st_dev, st.st_ino}};
        activeTemporaries.insert(temporary.id);
        return fd;
    }
    errno = error;
    return -1;
}

void releaseTemporary(const Temporary& temporary)
{
    std::lock_guard lock(activeMutex);
    activeTemporaries.erase(temporary.id);
}

// Gives the finished temporary file its report name without replacing any file: a name already
// taken moves the time on by one hundredth. Returns 0 or the reason.
int placeReport(int folder, const std::string& temporary, std::chrono::system_clock::time_point time,
                std::string& name)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        name = reportFileName(time + std::chrono::milliseconds(10 * attempt));
        if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        // A file system without the exclusive rename: a hard link fails on an existing name too.
        if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) == 0) {
            ::unlinkat(folder, temporary.c_str(), 0);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

Failure transferFailed(std::string detail, int error = 0)
{
    return Failure{FailureKind::TransferFailed, {}, error, std::move(detail)};
}

Failure folderFailed(const std::string& folder, int error)
{
    return Failure{FailureKind::WriteFailed, folder, error, {}};
}

struct Sink
{
    int fd;
    std::uint64_t limit;
    std::uint64_t written = 0;
    bool tooLarge = false;
    int osError = 0;
};

std::size_t writeReceived(char* data, std::size_t size, std::size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    const std::size_t length = size * count;
    if (length > sink.limit - sink.written) {
        sink.tooLarge = true;
        return 0;
    }
    if (!writeAll(sink.fd, std::string_view(data, length))) {
        sink.osError = errno;
        return 0;
    }
    sink.written += length;
    return length;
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

// Runs the transfer into `sink`; nothing, or why it failed.
std::optional<Failure> transfer(const std::string& host, int port, const FetchOptions& options, Sink& sink)
{
    if (const CURLcode rc = globalInit(); rc != CURLE_OK)
        return transferFailed(curl_easy_strerror(rc));
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return transferFailed(curl_easy_strerror(CURLE_FAILED_INIT));
    const std::string url = "tftp://" + host + ":" + std::to_string(port) + "/temp";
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
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeReceived);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(c);
    if (sink.tooLarge)
        return transferFailed(curl_easy_strerror(CURLE_FILESIZE_EXCEEDED));
    if (sink.osError)
        return transferFailed({}, sink.osError);
    if (rc != CURLE_OK)
        return transferFailed(curl_easy_strerror(rc));
    return std::nullopt;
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

bool isTftpTempName(std::string_view name)
{
    if (name.substr(0, 4) != "TFTP")
        return false;
    // Characters, not bytes: a UTF-8 continuation byte does not start a character.
    int characters = 0;
    for (const char c : name.substr(4))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return characters == 4;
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

    removeTftpLeftovers(folder.get());
    Temporary temporary;
    FileDescriptor file(createTemporary(folder.get(), temporary));
    if (!file.isOpen())
        return folderFailed(folderPath, errno);

    Sink sink{file.get(), options.sizeLimit};
    std::optional<Failure> failure = transfer(host, port, options, sink);
    // The whole file on disk before it takes the report's name.
    if (!failure && ::fsync(file.get()) != 0)
        failure = transferFailed({}, errno);
    if (file.close() != 0 && !failure)
        failure = transferFailed({}, errno);

    std::string path;
    if (!failure) {
        std::string name;
        if (const int rc = placeReport(folder.get(), temporary.name, started, name); rc != 0)
            failure = folderFailed(folderPath, rc);
        else
            path = joinPath(folderPath, name);
    }
    if (failure)
        ::unlinkat(folder.get(), temporary.name.c_str(), 0);
    releaseTemporary(temporary);
    removeTftpLeftovers(folder.get());
    if (failure)
        return *std::move(failure);
    return path;
}

} // namespace kv
