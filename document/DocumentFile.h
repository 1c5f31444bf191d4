#pragma once
// One open file of the document: where it lies, what loading it found, its entries in order, its
// changed mark and whether its reports were changed since it was loaded or saved.

#include "base/Result.h"
#include "files/ReportEntry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The marks a document keeps in ReportEntry::marks.
constexpr std::uint32_t ENTRY_CHANGED = 0x1;   // the changed mark: an edit touched the report this run
constexpr std::uint32_t ENTRY_JUDGED = 0x2;    // its record holds the verdicts of the document's evaluation
constexpr std::uint32_t ENTRY_DETAILS = 0x4;   // it has ReportDetails
constexpr std::uint32_t ENTRY_MARK_BITS = 0xF; // the four bits ReportEntry::marks holds

// A file on disk as it stood: its size and its last change, to tell whether it still holds the bytes
// that were read from it.
struct DiskStamp
{
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the file system's epoch

    bool operator==(const DiskStamp&) const = default;
};

// The stamp of the file at `path` now; none when it cannot be told.
std::optional<DiskStamp> diskStampOf(const std::string& path);

// Where reading a file stands.
enum class LoadState : std::uint8_t
{
    Loading, // listed, not read yet
    Loaded,  // its entries are listed
    Failed,  // not read, for failure(); listed without entries
};

class DocumentFile
{
public:
    // A number given once in a run: it names the file through renames and reordering.
    using Id = std::uint32_t;

    DocumentFile(Id id, std::string path);

    Id id() const { return m_id; }
    // The path it was opened from or last saved to, and the name it is listed under: the path's last
    // component.
    const std::string& path() const { return m_path; }
    const std::string& name() const { return m_name; }

    LoadState loadState() const { return m_loadState; }
    // Why a failed file was not read; none otherwise.
    const std::optional<Failure>& failure() const { return m_failure; }
    // Whether the bytes ended inside a last report, which has no entry.
    bool lastReportIncomplete() const { return m_lastReportIncomplete; }
    // The file on disk as it was read; none once it was saved (it holds other bytes then), or when
    // it could not be told.
    const std::optional<DiskStamp>& readStamp() const { return m_readStamp; }

    // The entries, good and error ones, in the order they are listed.
    std::size_t entryCount() const { return m_entries.size(); }
    const ReportEntry& entry(std::size_t index) const { return m_entries[index]; }
    const std::vector<ReportEntry>& entries() const { return m_entries; }
    // How many entries are error entries.
    std::size_t errorEntryCount() const;
    // How many entries, and error entries, loading listed: what the file said when it was read,
    // whatever edits did since.
    std::size_t loadedEntryCount() const { return m_loadedEntries; }
    std::size_t loadedErrorCount() const { return m_loadedErrors; }

    // The changed mark: an edit touched the file this run (nothing but undo takes it away).
    bool isChanged() const { return m_changed; }
    // Whether its reports were changed by an edit since it was loaded or last saved.
    bool hasUnsavedChanges() const { return m_editState != m_savedState; }

private:
    friend class Document;
    friend class DocumentEdit;

    Id m_id;
    std::string m_path;
    std::string m_name;
    LoadState m_loadState = LoadState::Loading;
    std::optional<Failure> m_failure;
    bool m_lastReportIncomplete = false;
    std::optional<DiskStamp> m_readStamp;
    std::size_t m_loadedEntries = 0;
    std::size_t m_loadedErrors = 0;
    bool m_changed = false;
    std::uint64_t m_editState = 0; // 0 as loaded; each edit of its reports gives a state of its own
    std::uint64_t m_savedState = 0;
    std::vector<ReportEntry> m_entries;
    // Every record of its entries holds the verdicts of the document's evaluation: showing the whole
    // file judges none (a pass over millions of entries saved). False whenever unsure.
    bool m_allJudged = false;
};

} // namespace kv
