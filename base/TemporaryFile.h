#pragma once
// A new file written beside its final place under a short name of its own: it takes its final name
// only when it is placed whole, and is removed otherwise. It is never more readable than the file
// it replaces, and the next one made in a folder removes what a writer that died left there.

#include "base/Result.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Whose a file is and who may read and write it: what its replacement takes over.
struct FileAccess
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // permission bits, set-user-ID, set-group-ID and sticky included
};

class TemporaryFile
{
public:
    // A new empty file in the folder open as `folder` (a descriptor it does not own), created
    // exclusively under a short name unique to this process (".kv", the process id, "-", a count)
    // and locked for as long as it is open. Replacing a file (`replaced`), it is born 0600 and
    // takes that file's owner (where the system lets it) and permission bits before its first
    // byte; a new file gets mode 0666 less the umask, as the file would. First it removes the
    // folder's leftovers of this name whose process is gone (removeLeftovers). Its failures are
    // WriteFailed and name `shownPath`.
    static Result<TemporaryFile> create(int folder, std::string shownPath,
                                        const std::optional<FileAccess>& replaced = std::nullopt);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it was placed.
    ~TemporaryFile();

    // Removes from the folder open as `folder` every regular file named as these files are whose
    // process no longer exists and which no process holds locked; names of any other form, and
    // files it cannot open to look at, stay. Gives how many it removed.
    static int removeLeftovers(int folder);

    // The open file, until finish(); and its name in the folder.
    int fd() const { return m_fd; }
    const std::string& name() const { return m_name; }

    // Writes all of `bytes` (a file size limit fails with EFBIG, see writeAll).
    Result<void> write(std::string_view bytes);
    // Gives the file the replaced file's set-user-ID, set-group-ID and sticky bits (which a write
    // would clear), flushes the contents to disk and closes the file.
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
    int m_lock = -1; // the same open file, holding its lock until the file is placed or removed
    std::string m_name;
    std::string m_shownPath;
    mode_t m_finalMode = 0; // the bits finish() sets; 0: none to set
    bool m_placed = false;
};

} // namespace kv
