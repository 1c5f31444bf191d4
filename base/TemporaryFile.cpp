#include "base/TemporaryFile.h"

#include "base/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>

namespace kv {

namespace {

std::atomic<unsigned long> temporaryCount{0};

constexpr std::string_view NAME_PREFIX = ".kv";
constexpr mode_t PERMISSION_BITS = 0777;
constexpr mode_t GROUP_BITS = 0070;

// Digits as this file's names write a number: no sign, no leading zero.
bool plainNumber(std::string_view digits)
{
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return false;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The process that made a file of this name (".kv", its id, "-", a count), or 0 for any other name.
pid_t writerOf(std::string_view name)
{
    if (!name.starts_with(NAME_PREFIX))
        return 0;
    name.remove_prefix(NAME_PREFIX.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos)
        return 0;
    const std::string_view id = name.substr(0, dash);
    if (!plainNumber(id) || !plainNumber(name.substr(dash + 1)))
        return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), pid);
    return error == std::errc() && end == id.data() + id.size() ? pid : 0;
}

// Whether a process of this id runs (one we may not signal runs too).
bool processExists(pid_t pid)
{
    return kill(pid, 0) == 0 || errno != ESRCH;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in `folder` still is the file open as `fd`.
bool stillNamed(int folder, const char* name, int fd)
{
    struct stat named = {};
    struct stat opened = {};
    return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &opened) == 0 &&
           sameFile(named, opened);
}

// Removes the regular file `name` unless some process holds it locked: a writer whose id means
// nothing here (one in another process namespace) still holds its file so.
bool removeUnlocked(int folder, const char* name)
{
    const FileDescriptor file(
        openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return false; // not ours to judge
    struct stat opened = {};
    if (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // Removed while locked, and only if the name still is this file, so a writer that takes the
    // name meanwhile keeps its own.
    return stillNamed(folder, name, file.get()) && unlinkat(folder, name, 0) == 0;
}

// Gives the new file the owner, group and permission bits of the file it replaces, as far as the
// system lets it; group bits only when it keeps the group, so that no other group may read it.
Result<void> takeAccessOf(int fd, const FileAccess& replaced, const std::string& shownPath)
{
    mode_t bits = replaced.mode & PERMISSION_BITS;
    if (fchmod(fd, bits & ~GROUP_BITS) != 0)
        return Failure{FailureKind::WriteFailed, shownPath, errno, {}};
    struct stat now = {};
    if (fstat(fd, &now) != 0)
        return Failure{FailureKind::WriteFailed, shownPath, errno, {}};
    // Root may give the file away; a user may still keep the group, if a member of it.
    if ((now.st_uid != replaced.owner || now.st_gid != replaced.group) &&
        fchown(fd, replaced.owner, replaced.group) != 0)
        (void)!fchown(fd, uid_t(-1), replaced.group);
    if (fstat(fd, &now) != 0)
        return Failure{FailureKind::WriteFailed, shownPath, errno, {}};
    if (now.st_gid != replaced.group)
        bits &= ~GROUP_BITS;
    if (fchmod(fd, bits) != 0)
        return Failure{FailureKind::WriteFailed, shownPath, errno, {}};
    return {};
}

} // namespace

int TemporaryFile::removeLeftovers(int folder)
{
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return 0;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(entries)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        const pid_t writer = writerOf(entry->d_name);
        if (writer > 0 && !processExists(writer) && removeUnlocked(folder, entry->d_name))
            ++removed;
    }
    closedir(entries);
    return removed;
}

Result<TemporaryFile> TemporaryFile::create(int folder, std::string shownPath,
                                            const std::optional<FileAccess>& replaced)
{
    removeLeftovers(folder);
    // Short whatever the final name: a name the file system takes always fits.
    const std::string prefix = std::string(NAME_PREFIX) + std::to_string(getpid()) + "-";
    // Private until it has the replaced file's access; a new file is born as the file would be.
    const mode_t bornMode = replaced ? 0600 : 0666;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string name = prefix + std::to_string(temporaryCount++);
        const int fd =
            openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, bornMode);
        if (fd < 0) {
            if (errno != EEXIST) // a leftover of a process of the same id that runs is never touched
                return Failure{FailureKind::WriteFailed, std::move(shownPath), errno, {}};
            continue;
        }
        TemporaryFile file(folder, fd, std::move(name), std::move(shownPath));
        // Locked until it is placed or removed (the second descriptor keeps the lock past finish());
        // a cleaner in another process namespace that took it for a leftover before the lock has
        // removed the name, and the next one is tried.
        file.m_lock = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (file.m_lock < 0 || flock(file.m_lock, LOCK_EX) != 0)
            return file.failed(errno);
        if (!stillNamed(folder, file.m_name.c_str(), fd)) {
            file.m_placed = true; // the name is no longer this file's to remove
            shownPath = std::move(file.m_shownPath);
            continue;
        }
        if (replaced) {
            if (Result<void> taken = takeAccessOf(fd, *replaced, file.m_shownPath); !taken)
                return taken.failure();
            if ((replaced->mode & ~PERMISSION_BITS & 07777) != 0)
                file.m_finalMode = replaced->mode & 07777;
        }
        return file;
    }
    return Failure{FailureKind::WriteFailed, std::move(shownPath), EEXIST, {}};
}

TemporaryFile::TemporaryFile(int folder, int fd, std::string name, std::string shownPath)
    : m_folder(folder), m_fd(fd), m_name(std::move(name)), m_shownPath(std::move(shownPath))
{
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : m_folder(other.m_folder), m_fd(other.m_fd), m_lock(other.m_lock), m_name(std::move(other.m_name)),
      m_shownPath(std::move(other.m_shownPath)), m_finalMode(other.m_finalMode), m_placed(other.m_placed)
{
    other.m_fd = -1;
    other.m_lock = -1;
    other.m_placed = true; // nothing left for the moved-from object to remove
}

TemporaryFile::~TemporaryFile()
{
    if (!m_placed)
        unlinkat(m_folder, m_name.c_str(), 0); // while still locked: no cleaner takes it meanwhile
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_lock >= 0)
        ::close(m_lock);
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
    if (m_finalMode != 0 && fchmod(m_fd, m_finalMode) != 0) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        return failed(error);
    }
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
