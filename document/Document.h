#pragma once
// The open files as the program's document: the files in order, each file's entries with their
// records, its load state, its changed mark and unsaved state, and the details kept beside a
// report. Views follow it as its observers; edits that can be undone are DocumentEdits.

#include "base/Result.h"
#include "document/DocumentFile.h"
#include "files/RecordPool.h"
#include "files/ReportEntry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

struct Evaluation;
class DocumentObserver;

// What a report carries beside its record, for the few reports that have any: what the job or the user
// set, nothing derived. What is shown of it is a model/ReportLabel made from these when shown, not
// kept: a report without a test time of its own takes its file's, which the file on disk decides,
// and whether a retest supersedes it depends on the other reports, so either kept here would go
// stale with the next edit elsewhere.
struct ReportDetails
{
    std::string label;    // the cable's label; empty: none
    std::string testTime; // when it was tested, as model/ReportLabel.h writes it; empty: its file's

    bool empty() const { return label.empty() && testTime.empty(); }
    bool operator==(const ReportDetails&) const = default;
};

// A report of the document: its file and its place among the file's entries; or a whole file (no
// entry). Valid until the document changes.
struct DocumentNode
{
    DocumentFile* file = nullptr;
    std::optional<std::size_t> entry; // none: the file itself

    bool isFile() const { return file && !entry; }
    // Whether it names a node at all.
    explicit operator bool() const { return file != nullptr; }
    bool operator==(const DocumentNode&) const = default;
};

class Document
{
public:
    Document();
    // Every record of the document goes with it; the edits that held some must be gone first.
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // `observer` is told of every change from now on, after those added before it.
    void addObserver(DocumentObserver* observer) { m_observers.push_back(observer); }
    // `observer` is told nothing more.
    void removeObserver(DocumentObserver* observer) { std::erase(m_observers, observer); }

    // The files, in the order they are listed.
    std::size_t fileCount() const { return m_files.size(); }
    DocumentFile& file(std::size_t index) const { return *m_files[index]; }
    // The place of `file` among the files; none when it is not (or no longer) in the document.
    std::optional<std::size_t> indexOf(const DocumentFile* file) const;
    // The file with `id`; none when it is not in the document.
    DocumentFile* fileWithId(DocumentFile::Id id) const;

    // Appends a file for `path`, still loading and without entries: a file is listed before it is read.
    DocumentFile& addFile(const std::string& path);
    // `file`'s reports as read: its entries and their records (which the document takes over), all
    // judged with `evaluation`, and the stamp of the file they were read from, if known. Throws
    // std::bad_alloc when memory runs out; the file then has none.
    void setLoaded(DocumentFile& file, ReportScan&& scan, const Evaluation& evaluation,
                   std::optional<DiskStamp> readStamp = std::nullopt);
    // `file` was not read, for `failure`; it stays listed without entries.
    void setFailed(DocumentFile& file, Failure failure);
    // `file` lies at `path` from now on (saved under another name): its name changes with it.
    void renameFile(DocumentFile& file, const std::string& path);
    // Removes every file, releasing every record.
    void clear();

    // `file`'s reports are saved as they stand now; the file no longer holds the bytes it was read
    // from.
    void markSaved(DocumentFile& file);
    // Whether any file has unsaved changes.
    bool hasUnsavedChanges() const;

    // The details of the good report `entry` (a record's entry), none when it has none.
    const ReportDetails* details(const ReportEntry& entry) const;
    // Gives the report of `node` (a good entry) `details`; empty details remove them.
    void setDetails(const DocumentNode& node, ReportDetails details);

    // Whether the record of `entry` holds the verdicts of `evaluation`, and noting that the records
    // of `nodes`' entries now do.
    bool isJudgedWith(const ReportEntry& entry, const Evaluation& evaluation) const;
    void markJudged(const std::vector<DocumentNode>& nodes, const Evaluation& evaluation);
    // Whether every record of `file` holds the verdicts of `evaluation`; false when that is not known.
    bool isFileJudgedWith(const DocumentFile& file, const Evaluation& evaluation) const;

    // Records held by the document and its edits, to check that each goes exactly once.
    std::size_t recordCount() const { return m_records.size(); }

private:
    friend class DocumentEdit;

    // The entries as the edits change them, telling the observer.
    void insertEntries(DocumentFile& file, std::size_t at, std::vector<ReportEntry> entries);
    std::vector<ReportEntry> takeEntries(DocumentFile& file, std::size_t first, std::size_t count);
    void moveEntries(DocumentFile& from, std::size_t first, std::size_t count, DocumentFile& to,
                     std::size_t at);
    void insertFile(std::size_t at, std::unique_ptr<DocumentFile> file);
    std::unique_ptr<DocumentFile> takeFile(DocumentFile& file);
    void setEntryMarks(DocumentFile& file, std::size_t index, std::uint32_t marks);
    void setFileChanged(DocumentFile& file, bool changed);
    void setEditState(DocumentFile& file, std::uint64_t state);
    // A copy of `entry` with a record of its own equal in every field, and a copy of its details.
    ReportEntry copyEntry(const ReportEntry& entry);
    // Releases the records of `entries` (deleted for good) and their details.
    void release(const std::vector<ReportEntry>& entries);

    std::vector<std::unique_ptr<DocumentFile>> m_files;
    RecordPool m_records;
    std::unordered_map<const MeasurementRecord*, ReportDetails> m_details;
    // Counts the clears: an edit made before the last one holds no record of the document any more.
    std::uint64_t m_generation = 0;
    // The evaluation whose verdicts the entries marked judged hold.
    const void* m_judgedStandard = nullptr;
    bool m_judgedPairs4 = false;
    DocumentFile::Id m_nextId = 1;
    std::vector<DocumentObserver*> m_observers;
};

} // namespace kv
