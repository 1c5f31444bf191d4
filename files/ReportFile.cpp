#include "files/ReportFile.h"

#include "files/TextReportReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kv {

namespace {

std::string cannotOpen(int error)
{
    return std::string("cannot open: ") + std::strerror(error);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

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

std::string fileNodeText(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

LoadedFile loadReportFile(const std::string& path, const Evaluation& evaluation)
{
    LoadedFile file;
    file.path = path;
    file.name = fileNodeText(path);

    // Non-blocking, so that a named pipe cannot stall the open; only regular files are read.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        file.reason = cannotOpen(errno);
        return file;
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0) {
        file.reason = cannotOpen(errno);
        return file;
    }
    if (S_ISDIR(st.st_mode)) {
        file.reason = cannotOpen(EISDIR);
        return file;
    }
    if (!S_ISREG(st.st_mode)) {
        file.reason = "cannot open: not a regular file";
        return file;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size == 0) {
        file.reason = "empty file";
        return file;
    }
    if (size > MAX_REPORT_FILE_SIZE) {
        file.reason = "larger than 256 MiB";
        return file;
    }
    // Left uninitialised: the read fills it.
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    const ssize_t got = readAll(fd.get(), buffer.get(), static_cast<std::size_t>(size));
    if (got < 0) {
        file.reason = std::string("cannot read: ") + std::strerror(errno);
        return file;
    }
    if (got == 0) {
        file.reason = "empty file";
        return file;
    }
    file.entries = parseReports({buffer.get(), static_cast<std::size_t>(got)}, evaluation);
    file.read = true;
    return file;
}

} // namespace kv
