#pragma once
// The advisory lock (flock) a read-modify-write of a file holds, so that two writers never both read
// the old file and the last one to write loses the other's changes.

#include <string>

namespace kv {

class FileLock
{
public:
    // Takes the lock on the regular file at `path`, waiting while another writer holds it. The lock is
    // on the file the path names once it is taken: a file replaced meanwhile (a writer renames its new
    // file over the old one) is locked anew. Nothing is locked when the path names no regular file
    // that can be opened: the reading that follows says why.
    explicit FileLock(const std::string& path);
    // Lets the lock go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether a lock is held.
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace kv
