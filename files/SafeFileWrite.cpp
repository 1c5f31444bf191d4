#include "files/SafeFileWrite.h"

#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace kv {

namespace {

Failure writeFailed(const std::string& path, int error)
{
    return Failure{FailureKind::WriteFailed, path, error, {}};
}

// The file a path names, through any symbolic links; the path itself when it does not exist yet.
std::string resolvedTarget(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path; // a dangling link: replaced like a file
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new file beside `target`; its name starts with a dot so file managers hide it.
int createTemporary(const std::string& target, std::string& name)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "." + base + "." + std::to_string(random() % 1000000000u) + ".tmp";
        // 0666 less the umask, as a newly created file would get.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

Result<void> replaceFileContents(const std::string& path, std::string_view bytes)
{
    const std::string target = resolvedTarget(path);
    std::string temporary;
    FileDescriptor file(createTemporary(target, temporary));
    if (!file.isOpen())
        return writeFailed(path, errno);

    struct stat existing;
    const bool keepMode = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    bool ok = writeAll(file.get(), bytes);
    if (ok && keepMode)
        ok = fchmod(file.get(), existing.st_mode & 07777) == 0;
    if (ok)
        ok = fsync(file.get()) == 0;
    int error = errno;
    if (file.close() != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return writeFailed(path, error);
    }
    // Make the rename itself durable; the new contents are in place whatever this gives.
    const FileDescriptor folder(open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        fsync(folder.get());
    return {};
}

} // namespace kv
