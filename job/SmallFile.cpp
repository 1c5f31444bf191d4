/*
 * Reads a regular file whole into memory, up to a size limit, on top of a piecewise reader that
 * hands each block to a callback. The file is opened first and then examined through its
 * descriptor, so the checks apply to the very file that is read.
 */
#include "job/SmallFile.h"

#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

Result<std::string> readSmallFile(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, so the type check below
    // gets to refuse it.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isOpen())
        return Failure{FailureKind::OpenFailed, path, errno, {}};
    struct stat st;
    if (fstat(fd.get(), &st) != 0)
        return Failure{FailureKind::OpenFailed, path, errno, {}};
    if (S_ISDIR(st.st_mode))
        return Failure{FailureKind::OpenFailed, path, EISDIR, {}};
    if (!S_ISREG(st.st_mode))
        return Failure{FailureKind::NotRegularFile, path, 0, {}};
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        return Failure{FailureKind::ReadFailed, path, EFBIG, {}};
    std::string bytes;
    // This check, not the size above, is what bounds the memory used. A file of exactly `limit`
    // bytes still passes.
    const Result<void> reading = readPieces(fd.get(), path, [&bytes, limit](std::span<const char> piece) {
        // The file may have grown since it was looked at.
        if (bytes.size() + piece.size() > limit)
            return false;
        bytes.append(piece.data(), piece.size());
        return true;
    });
    if (!reading)
        return reading.failure();
    return bytes;
}

// The descriptor stays open and belongs to the caller; `path` serves only the failures. Each piece
// lies in a buffer that the next read overwrites, so `take` must copy what it keeps. When it
// returns false, reading stops with EFBIG.
Result<void> readPieces(int fd, const std::string& path,
                        const std::function<bool(std::span<const char>)>& take)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A signal arrived before any data was read; nothing is lost by trying again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure{FailureKind::ReadFailed, path, errno, {}};
        if (got == 0)
            return {};
        if (!take({buffer, std::size_t(got)}))
            return Failure{FailureKind::ReadFailed, path, EFBIG, {}};
    }
}

} // namespace kv
