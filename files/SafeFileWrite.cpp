/*
 * Writes new contents to whatever a path finally names. Both entry points end in the one taking a
 * source, which follows symbolic links first and then chooses by file type: a temporary file put
 * in the old one's place, or bytes sent straight into a pipe or device. Failures carry the path
 * the caller gave, even when the trouble lies at the end of a link.
 */
#include "files/SafeFileWrite.h"

#include "base/FileDescriptor.h"
#include "base/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace kv {

namespace {

// Symbolic links followed before giving up, as the system does.
constexpr int MAX_LINKS = 40;

Failure writeFailed(const std::string& path, int error)
{
    return Failure{FailureKind::WriteFailed, path, error, {}};
}

std::string folderOf(const std::string& path)
{
    // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a path finally names after its symbolic links: the path and its status, or the path a
// dangling link leads to with `exists` false.
struct Target
{
    std::string path;
    bool exists = false;
    struct stat status = {};
};

Result<Target> resolve(const std::string& path)
{
    Target target{path};
    for (int links = 0; links <= MAX_LINKS; ++links) {
        // lstat sees a link itself, not what it leads to. A missing folder gives ENOENT here too,
        // and fails later when replaceRegular opens it.
        if (lstat(target.path.c_str(), &target.status) != 0) {
            if (errno == ENOENT)
                return target; // created where the path (or its last link) leads
            return writeFailed(path, errno);
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        char link[PATH_MAX];
        // readlink writes no terminating zero, so the returned length bounds the string.
        const ssize_t length = readlink(target.path.c_str(), link, sizeof link - 1);
        if (length < 0)
            return writeFailed(path, errno);
        const std::string to(link, std::size_t(length));
        // A relative link counts from the folder that holds it: "a/b" leading to "c" becomes
        // "a/c".
        target.path = to.starts_with('/') || target.path.find('/') == std::string::npos
                          ? to
                          : folderOf(target.path) + "/" + to;
    }
    return writeFailed(path, ELOOP);
}

// Devices and pipes take the bytes as they come; there is nothing to replace.
Result<void> writeInto(const std::string& path, const Target& target, const ContentsSource& source)
{
    FileDescriptor file(open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return writeFailed(path, errno);
    const Result<void> written = source([&](std::string_view bytes) -> Result<void> {
        if (!writeAll(file.get(), bytes))
            return writeFailed(path, errno);
        return {};
    });
    if (!written)
        return written;
    // Closed explicitly because some write errors are reported only by close.
    if (file.close() != 0)
        return writeFailed(path, errno);
    return {};
}

Result<void> replaceRegular(const std::string& path, const Target& target, const ContentsSource& source)
{
    // Renaming over a file needs write permission on its folder only, so a read-only file would be
    // replaced without this test. AT_EACCESS checks the effective user, as open does.
    if (target.exists && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return writeFailed(path, errno);
    const FileDescriptor folder(open(folderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return writeFailed(path, errno);
    std::optional<FileAccess> replaced;
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644.
    if (target.exists)
        replaced = FileAccess{target.status.st_uid, target.status.st_gid, target.status.st_mode & 07777};
    Result<TemporaryFile> created = TemporaryFile::create(folder.get(), path, replaced);
    if (!created)
        return created.failure();
    TemporaryFile& file = created.value();
    if (Result<void> written = source([&](std::string_view bytes) { return file.write(bytes); }); !written)
        return written;
    // Must succeed before place, so that an unfinished file never takes the old one's name.
    if (Result<void> finished = file.finish(); !finished)
        return finished;
    // The resolved name, not that of `path`, so a link stays a link.
    return file.place(nameOf(target.path), true);
}

} // namespace

Result<void> replaceFileContents(const std::string& path, std::string_view bytes)
{
    return replaceFileContents(path, [bytes](const ContentsSink& sink) { return sink(bytes); });
}

Result<void> replaceFileContents(const std::string& path, const ContentsSource& source)
{
    const Result<Target> found = resolve(path);
    if (!found)
        return found.failure();
    const Target& target = found.value();
    if (!target.exists)
        return replaceRegular(path, target, source);
    const mode_t type = target.status.st_mode & S_IFMT;
    switch (type) {
    case S_IFREG:
        return replaceRegular(path, target, source);
    case S_IFIFO:
    case S_IFCHR:
    case S_IFBLK:
        return writeInto(path, target, source);
    case S_IFDIR:
        return writeFailed(path, EISDIR);
    default:
        // Sockets, for instance, end here; the error is 0 because no system call failed.
        return Failure{FailureKind::NotWritableKind, path, 0, {}};
    }
}

} // namespace kv
