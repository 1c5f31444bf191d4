#pragma once
// An open file descriptor that is closed when it goes, and writing all of a buffer to one.

#include <string_view>

namespace kv {

class FileDescriptor
{
public:
    // Takes `fd` over; a negative number stands for no file.
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or a negative number when there is none.
    int get() const { return m_fd; }
    // Whether there is a file.
    bool isOpen() const { return m_fd >= 0; }
    // Closes now and gives close()'s result, which reports a delayed write that failed; 0 when
    // there was nothing to close.
    int close();

private:
    int m_fd;
};

// Writes every byte to `fd`, again after an interruption; false with errno set when the system
// refuses some (a full disk, a file size limit). A file size limit is a failure with EFBIG, not the
// end of the program: the signal SIGXFSZ is ignored from then on, unless the program handles it.
bool writeAll(int fd, std::string_view bytes);

} // namespace kv
