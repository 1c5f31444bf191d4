#include "files/ReportFile.h"

#include "base/FileDescriptor.h"
#include "files/BulkMemory.h"
#include "files/TextReportReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <utility>

namespace kv {

namespace {

Failure failure(FailureKind kind, const std::string& path, int error = 0)
{
    return Failure{kind, path, error, {}};
}

// Reads up to `size` bytes, counting them in `progress` as they come; the count read, or -1 on an
// error. A cancelled load stops the reading early.
ssize_t readAll(int fd, std::uint8_t* buffer, std::size_t size, LoadProgress* progress)
{
    // Pieces small enough for a cancel to be seen soon.
    constexpr std::size_t PIECE = 8u << 20;
    std::size_t done = 0;
    while (done < size) {
        if (progress && progress->cancelled)
            break;
        const ssize_t got = read(fd, buffer + done, std::min(size - done, PIECE));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break; // the file shrank meanwhile: take what there is
        done += static_cast<std::size_t>(got);
        if (progress)
            progress->done += static_cast<std::uint64_t>(got);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Result<ReportScan> loadReportFile(const std::string& path, const Evaluation& evaluation,
                                  const ReadOptions& options)
{
    // Non-blocking, so that a named pipe cannot stall the open; only regular files are read.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isOpen())
        return failure(FailureKind::OpenFailed, path, errno);
    struct stat st;
    if (fstat(fd.get(), &st) != 0)
        return failure(FailureKind::OpenFailed, path, errno);
    if (S_ISDIR(st.st_mode))
        return failure(FailureKind::OpenFailed, path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return failure(FailureKind::NotRegularFile, path);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size == 0)
        return failure(FailureKind::EmptyFile, path);
    if (size > MAX_REPORT_FILE_SIZE)
        return failure(FailureKind::FileTooLarge, path);
    try {
        // Left uninitialised: the read fills it.
        const BulkMemory buffer = allocateBulk(static_cast<std::size_t>(size));
        auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.get());
        const ssize_t got = readAll(fd.get(), bytes, static_cast<std::size_t>(size), options.progress);
        if (got < 0)
            return failure(FailureKind::ReadFailed, path, errno);
        const auto cancelled = [&] { return options.progress && options.progress->cancelled; };
        if (cancelled())
            return failure(FailureKind::Cancelled, path);
        if (got == 0)
            return failure(FailureKind::EmptyFile, path);
        // The bytes scanned go back to the system as the scan goes, so that a file's bytes and what was
        // found in them are not held in full at once.
        // Fingerprints are made of the whole file at the end: its bytes stay until then.
        const ScannedBytes giveBack = [&buffer](std::size_t passed) { giveBackBulk(buffer, passed); };
        ReportScan scan = scanReports({bytes, static_cast<std::size_t>(got)}, evaluation, options,
                                      options.fingerprints ? ScannedBytes() : giveBack);
        if (cancelled())
            return failure(FailureKind::Cancelled, path);
        return scan;
    } catch (const std::bad_alloc&) {
        // Whatever was read is gone with the stack: the file is listed as not read.
        return failure(FailureKind::NotEnoughMemory, path);
    }
}

} // namespace kv
