#include "job/SmallFile.h"

#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

Result<std::string> readSmallFile(const std::string& path, std::size_t limit)
{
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
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure{FailureKind::ReadFailed, path, errno, {}};
        if (got == 0)
            return bytes;
        // The file may have grown since it was looked at.
        if (bytes.size() + std::size_t(got) > limit)
            return Failure{FailureKind::ReadFailed, path, EFBIG, {}};
        bytes.append(buffer, std::size_t(got));
    }
}

} // namespace kv
