/*
 * Closes a descriptor at most once, and writes a whole buffer in as many calls as the system
 * needs.
 */
#include "base/FileDescriptor.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

int FileDescriptor::close()
{
    const int result = m_fd >= 0 ? ::close(m_fd) : 0;
    // Forgotten even when close fails, so that the destructor can't close a number since given to
    // another file.
    m_fd = -1;
    return result;
}

namespace {

void ignoreFileSizeSignal()
{
    struct sigaction current = {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, nullptr);
    }
}

} // namespace

bool writeAll(int fd, std::string_view bytes)
{
    ignoreFileSizeSignal(); // each time: whatever set the signal back since, a limit never kills
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // No progress and no error would loop forever, so it becomes a failure with EIO.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        // If 4096 of 10000 bytes were taken, the next call starts at byte 4096 with 5904 left.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace kv
