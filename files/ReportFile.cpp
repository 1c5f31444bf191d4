#include "files/ReportFile.h"

#include "base/FileDescriptor.h"
#include "files/TextReportReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace kv {

namespace {

Failure failure(FailureKind kind, const std::string& path, int error = 0)
{
    return Failure{kind, path, error, {}};
}

// Reads up to `size` bytes; the count read, or -1 on an error.
ssize_t readAll(int fd, std::uint8_t* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, buffer + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break; // the file shrank meanwhile: take what there is
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Result<std::vector<ReportEntry>> loadReportFile(const std::string& path, const Evaluation& evaluation)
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
    // Left uninitialised: the read fills it.
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    const ssize_t got = readAll(fd.get(), buffer.get(), static_cast<std::size_t>(size));
    if (got < 0)
        return failure(FailureKind::ReadFailed, path, errno);
    if (got == 0)
        return failure(FailureKind::EmptyFile, path);
    return parseReports({buffer.get(), static_cast<std::size_t>(got)}, evaluation);
}

} // namespace kv
