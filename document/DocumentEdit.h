#pragma once
// The edits of the document that can be undone: copying, moving and deleting reports between files,
// and changing the details (label, test time) of reports.
// Each leaves the changed mark on what it touched and gives the files whose reports it changed an
// unsaved state of its own; undo puts every entry, its place, its record, its marks and its file's
// unsaved state back as they were.

#include "document/Document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv {

// True when `source` (the node dragged) may be dropped onto `target` (the node under the pointer):
// both exist and lie in different files.
bool acceptsDrop(const DocumentNode& source, const DocumentNode& target);

// An edit of the document. While it stands in a history of edits the document's entries change only
// through the edits of that history (new files may be added after the last one), so undoing it finds
// the document as its redo left it, and redoing it as its undo left it.
class DocumentEdit
{
public:
    enum class Kind
    {
        Copy,
        Move,
        Delete,
        Label,    // one report's label
        TestTime, // one report's test time
        Plan,     // planned labels given to several reports
        NewJob,   // a new job: the reports lose their labels and test times
    };

    virtual ~DocumentEdit() = default;
    DocumentEdit(const DocumentEdit&) = delete;
    DocumentEdit& operator=(const DocumentEdit&) = delete;

    virtual void redo() = 0;
    virtual void undo() = 0;

    Kind kind() const { return m_kind; }
    // What the edit acts on, as listed when it was made ("№3", "a.txt"), and the file a copy or a
    // move joins ("b.txt"; empty for a delete; the new label or test time for a change of details).
    const std::string& sourceText() const { return m_sourceText; }
    const std::string& fileText() const { return m_fileText; }
    // How many records the edit holds out of the document's files: deleted ones while it is done,
    // copies while it is undone.
    virtual std::size_t recordsHeld() const { return 0; }

protected:
    DocumentEdit(Document& document, Kind kind, std::string sourceText, std::string fileText);

    // Puts the changed mark on entry `index` of `file`, or on `file`, remembering the mark it had.
    void markEntry(DocumentFile& file, std::size_t index);
    void markFile(DocumentFile& file);
    // Gives `file` this edit's unsaved state, remembering the state it had.
    void touch(DocumentFile& file);
    // Puts back every mark and state remembered since the last redo, the last first.
    void restore();

    Document& m_document;

private:
    struct EntryMark
    {
        DocumentFile* file;
        std::size_t index;
        std::uint32_t marks;
    };

    Kind m_kind;
    std::string m_sourceText;
    std::string m_fileText;
    std::uint64_t m_state;
    std::uint64_t m_generation; // the document's clears when the edit was made
    std::vector<EntryMark> m_entryMarks;
    std::vector<std::pair<DocumentFile*, bool>> m_fileMarks;
    std::vector<std::pair<DocumentFile*, std::uint64_t>> m_states;

protected:
    // The document's changes, for the edits.
    void insertEntries(DocumentFile& file, std::size_t at, std::vector<ReportEntry> entries)
    {
        m_document.insertEntries(file, at, std::move(entries));
    }
    std::vector<ReportEntry> takeEntries(DocumentFile& file, std::size_t first, std::size_t count)
    {
        return m_document.takeEntries(file, first, count);
    }
    void moveEntries(DocumentFile& from, std::size_t first, std::size_t count, DocumentFile& to,
                     std::size_t at)
    {
        m_document.moveEntries(from, first, count, to, at);
    }
    void insertFile(std::size_t at, std::unique_ptr<DocumentFile> file)
    {
        m_document.insertFile(at, std::move(file));
    }
    std::unique_ptr<DocumentFile> takeFile(DocumentFile& file) { return m_document.takeFile(file); }
    ReportEntry copyEntry(const ReportEntry& entry) { return m_document.copyEntry(entry); }
    // Releases the records of entries deleted for good, unless the document was cleared since.
    void release(const std::vector<ReportEntry>& entries);
};

// Copy: a report, or each report of a file in order, at the end of another file; each copy and that
// file marked. The copies, with records of their own equal in every field and a copy of their
// details, are made when the edit is, so later changes to the source do not reach them.
std::unique_ptr<DocumentEdit> makeCopy(Document& document, const DocumentNode& source,
                                       const DocumentNode& target);
// Move: a report, or each report of a file first to last, to the end of another file with its record
// and details. Marks the file a report leaves, each moved report and the file joined; an emptied file
// stays listed.
std::unique_ptr<DocumentEdit> makeMove(Document& document, const DocumentNode& source,
                                       const DocumentNode& target);
// Delete: a report, or a file with its reports; a deleted report marks the file it was in.
std::unique_ptr<DocumentEdit> makeDelete(Document& document, const DocumentNode& node);

// A change of the details of the good reports of `changes`, each to the details given (empty ones
// remove them), of `kind` Label, TestTime, Plan or NewJob; `text` is the new label or test time as shown. It
// changes no report file: the files keep their unsaved state and changed marks.
std::unique_ptr<DocumentEdit>
makeDetailsChange(Document& document, DocumentEdit::Kind kind,
                  const std::vector<std::pair<DocumentNode, ReportDetails>>& changes, std::string text);

// Where the node a delete took out stands once it is undone: its file and, for a report, its place.
DocumentNode restoredNode(const DocumentEdit& deletion);

} // namespace kv
