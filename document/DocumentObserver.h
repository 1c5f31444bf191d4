#pragma once
// What a view of the document is told: each change announced before it is made and reported after,
// in the terms of a list of files with a list of entries under each (a tree model's terms).

#include <cstddef>

namespace kv {

class DocumentFile;

// Every method does nothing unless a view overrides it. Rows are given from 0; `last` is inclusive.
class DocumentObserver
{
public:
    virtual ~DocumentObserver() = default;

    virtual void aboutToInsertFiles(std::size_t /*first*/, std::size_t /*last*/) {}
    virtual void filesInserted() {}
    virtual void aboutToRemoveFiles(std::size_t /*first*/, std::size_t /*last*/) {}
    virtual void filesRemoved() {}

    virtual void aboutToInsertEntries(const DocumentFile& /*file*/, std::size_t /*first*/,
                                      std::size_t /*last*/)
    {
    }
    virtual void entriesInserted() {}
    virtual void aboutToRemoveEntries(const DocumentFile& /*file*/, std::size_t /*first*/,
                                      std::size_t /*last*/)
    {
    }
    virtual void entriesRemoved() {}
    // The entries first..last of `from` go to `to`, before the entry now at `at` (its count: the end).
    virtual void aboutToMoveEntries(const DocumentFile& /*from*/, std::size_t /*first*/, std::size_t /*last*/,
                                    const DocumentFile& /*to*/, std::size_t /*at*/)
    {
    }
    virtual void entriesMoved() {}

    // What `file` shows changed: its name, load state, changed mark or unsaved state.
    virtual void fileChanged(const DocumentFile& /*file*/) {}
    // What entries first..last of `file` show changed: their marks.
    virtual void entriesChanged(const DocumentFile& /*file*/, std::size_t /*first*/, std::size_t /*last*/) {}

    // Every file is about to go; every file went.
    virtual void aboutToClear() {}
    virtual void cleared() {}
};

} // namespace kv
