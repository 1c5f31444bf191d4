#pragma once
// A new file written beside its final place under a short name of its own: it takes its final name
// only when it is placed whole, and is removed otherwise.

#include "base/Result.h"

#include <string>
#include <string_view>

namespace kv {

class TemporaryFile
{
public:
    // A new empty file in the folder open as `folder` (a descriptor it does not own), created
    // exclusively under a short name unique to this process (".kv", the process id, a count), with
    // mode 0666 less the umask. Its failures are WriteFailed and name `shownPath`.
    static Result<TemporaryFile> create(int folder, std::string shownPath);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it was placed.
    ~TemporaryFile();

    // The open file, until finish(); and its name in the folder.
    int fd() const { return m_fd; }
    const std::string& name() const { return m_name; }

    // Writes all of `bytes` (a file size limit fails with EFBIG, see writeAll).
    Result<void> write(std::string_view bytes);
    // Flushes the contents to disk and closes the file.
    Result<void> finish();
    // Gives the finished file the name `name` in its folder: replacing a file of that name when
    // `replace`, else failing with EEXIST and leaving both as they were. The folder is flushed to
    // disk afterwards, so that the new name lasts.
    Result<void> place(const std::string& name, bool replace);

private:
    TemporaryFile(int folder, int fd, std::string name, std::string shownPath);
    Failure failed(int error) const;

    int m_folder;
    int m_fd;
    std::string m_name;
    std::string m_shownPath;
    bool m_placed = false;
};

} // namespace kv
