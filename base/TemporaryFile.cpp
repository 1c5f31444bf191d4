#include "base/TemporaryFile.h"

#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kv {

namespace {

std::atomic<unsigned long> temporaryCount{0};

} // namespace

Result<TemporaryFile> TemporaryFile::create(int folder, std::string shownPath)
{
    // Short whatever the final name: a name the file system takes always fits.
    const std::string prefix = ".kv" + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string name = prefix + std::to_string(temporaryCount++);
        const int fd =
            openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            return TemporaryFile(folder, fd, std::move(name), std::move(shownPath));
        if (errno != EEXIST) // a leftover of an earlier process of the same id is never touched
            return Failure{FailureKind::WriteFailed, std::move(shownPath), errno, {}};
    }
    return Failure{FailureKind::WriteFailed, std::move(shownPath), EEXIST, {}};
}

TemporaryFile::TemporaryFile(int folder, int fd, std::string name, std::string shownPath)
    : m_folder(folder), m_fd(fd), m_name(std::move(name)), m_shownPath(std::move(shownPath))
{
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : m_folder(other.m_folder), m_fd(other.m_fd), m_name(std::move(other.m_name)),
      m_shownPath(std::move(other.m_shownPath)), m_placed(other.m_placed)
{
    other.m_fd = -1;
    other.m_placed = true; // nothing left for the moved-from object to remove
}

TemporaryFile::~TemporaryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_placed)
        unlinkat(m_folder, m_name.c_str(), 0);
}

Failure TemporaryFile::failed(int error) const
{
    return Failure{FailureKind::WriteFailed, m_shownPath, error, {}};
}

Result<void> TemporaryFile::write(std::string_view bytes)
{
    if (!writeAll(m_fd, bytes))
        return failed(errno);
    return {};
}

Result<void> TemporaryFile::finish()
{
    const bool synced = fsync(m_fd) == 0;
    const int syncError = errno;
    const int closed = ::close(m_fd);
    const int closeError = errno;
    m_fd = -1;
    if (!synced)
        return failed(syncError);
    if (closed != 0)
        return failed(closeError);
    return {};
}

Result<void> TemporaryFile::place(const std::string& name, bool replace)
{
    if (replace) {
        if (renameat(m_folder, m_name.c_str(), m_folder, name.c_str()) != 0)
            return failed(errno);
    } else if (renameat2(m_folder, m_name.c_str(), m_folder, name.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return failed(errno);
        // A file system without the exclusive rename: a hard link fails on an existing name too.
        if (linkat(m_folder, m_name.c_str(), m_folder, name.c_str(), 0) != 0)
            return failed(errno);
        unlinkat(m_folder, m_name.c_str(), 0);
    }
    m_placed = true;
    fsync(m_folder); // the new contents are in place whatever this gives
    return {};
}

} // namespace kv
