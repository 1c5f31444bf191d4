/*
 * Makes copying, moving, deleting and changing the details of reports undoable. A factory builds
 * an edit, which at that point only gathers what it needs; the document's lists change when redo()
 * runs. An edit that changes files remembers in redo() the marks and states it overwrites, and its
 * undo() calls restore() for those before putting the entries back. Edits refer to entries by file
 * pointer and index, so they must be undone in the reverse order of their redo.
 */
#include "document/DocumentEdit.h"

#include <algorithm>
#include <ranges>
#include <tuple>

namespace kv {

namespace {

// Unsaved states are never given twice in a run, so that a file whose reports were changed, saved
// and changed again never looks saved.
std::uint64_t newEditState()
{
    // Counts from 1, so no edit's state equals the 0 a file has as loaded.
    static std::uint64_t last = 0;
    return ++last;
}

// The entries an edit takes from `source`: every entry of a file, else the one entry.
std::pair<std::size_t, std::size_t> rangeOf(const DocumentNode& source)
{
    if (source.entry)
        return {*source.entry, 1};
    return {0, source.file->entryCount()};
}

std::string textOf(const DocumentNode& node)
{
    return node.entry ? node.file->entry(*node.entry).text() : node.file->name();
}

// The copies pass between two holders: m_inDocument tells whether the document's file has them or
// this edit does. The destructor releases their records only in the second case, else reports
// still listed would lose theirs.
class CopyEdit : public DocumentEdit
{
public:
    CopyEdit(Document& document, const DocumentNode& source, DocumentFile& file)
        : DocumentEdit(document, Kind::Copy, textOf(source), file.name()), m_file(file)
    {
        const auto [first, count] = rangeOf(source);
        m_copies.reserve(count);
        for (std::size_t i = first; i < first + count; ++i) {
            ReportEntry copy = copyEntry(source.file->entry(i));
            // The mask keeps the value within the four bits the field holds; a copy with marks 0x4
            // gets 0x5.
            copy.marks = (copy.marks | ENTRY_CHANGED) & ENTRY_MARK_BITS;
            m_copies.push_back(copy);
        }
    }
    ~CopyEdit() override
    {
        if (!m_inDocument)
            release(m_copies);
    }

    void redo() override
    {
        m_at = m_file.entryCount();
        insertEntries(m_file, m_at, m_copies);
        markFile(m_file);
        touch(m_file);
        m_inDocument = true;
    }
    void undo() override
    {
        restore();
        takeEntries(m_file, m_at, m_copies.size()); // kept here until redone or forgotten
        m_inDocument = false;
    }
    std::size_t recordsHeld() const override
    {
        return m_inDocument ? 0 : std::size_t(std::ranges::count_if(m_copies, [](const ReportEntry& e) {
            return e.record != nullptr;
        }));
    }

private:
    DocumentFile& m_file;
    std::vector<ReportEntry> m_copies;
    std::size_t m_at = 0;
    bool m_inDocument = false;
};

// Keeps only positions, since the entries are in one file or the other throughout. Moving 3
// entries from place 2 to the end of a file of 10 gives m_first 2, m_count 3 and m_at 10, and
// undo() moves places 10 to 12 back to 2.
class MoveEdit : public DocumentEdit
{
public:
    MoveEdit(Document& document, const DocumentNode& source, DocumentFile& file)
        : DocumentEdit(document, Kind::Move, textOf(source), file.name()), m_from(*source.file), m_file(file)
    {
        std::tie(m_first, m_count) = rangeOf(source);
    }

    void redo() override
    {
        m_at = m_file.entryCount();
        moveEntries(m_from, m_first, m_count, m_file, m_at);
        markFile(m_from);
        touch(m_from);
        for (std::size_t i = m_at; i < m_at + m_count; ++i)
            markEntry(m_file, i);
        markFile(m_file);
        touch(m_file);
    }
    void undo() override
    {
        // Must come before the move back: the entry marks were remembered by place in m_file, and
        // those places are gone once the entries have left.
        restore();
        moveEntries(m_file, m_at, m_count, m_from, m_first);
    }

private:
    DocumentFile& m_from; // the file the reports leave
    DocumentFile& m_file; // the file they join
    std::size_t m_first = 0;
    std::size_t m_count = 0;
    std::size_t m_at = 0;
};

// Holds what it took out: one entry or a whole file, whichever m_node names. undo() hands it back
// and leaves both members empty, so the destructor releases only records that are still deleted.
class DeleteEdit : public DocumentEdit
{
public:
    DeleteEdit(Document& document, const DocumentNode& node)
        : DocumentEdit(document, Kind::Delete, textOf(node), {}), m_node(node)
    {
    }
    ~DeleteEdit() override
    {
        if (m_takenFile)
            release(m_takenFile->entries());
        release(m_takenEntries);
    }

    void redo() override
    {
        if (m_node.entry) {
            m_takenEntries = takeEntries(*m_node.file, *m_node.entry, 1);
            markFile(*m_node.file);
            touch(*m_node.file);
        } else {
            // Looked up while the file is still listed. This branch remembers no marks, so
            // restore() has nothing to put back when it is undone.
            m_place = m_document.indexOf(m_node.file).value_or(0);
            m_takenFile = takeFile(*m_node.file);
        }
    }
    void undo() override
    {
        restore();
        if (m_node.entry)
            insertEntries(*m_node.file, *m_node.entry, std::exchange(m_takenEntries, {}));
        else
            insertFile(m_place, std::move(m_takenFile));
    }
    std::size_t recordsHeld() const override
    {
        const auto records = [](const std::vector<ReportEntry>& entries) {
            return std::size_t(
                std::ranges::count_if(entries, [](const ReportEntry& e) { return e.record != nullptr; }));
        };
        return records(m_takenEntries) + (m_takenFile ? records(m_takenFile->entries()) : 0);
    }

    const DocumentNode& node() const { return m_node; }

private:
    DocumentNode m_node;
    std::size_t m_place = 0; // a file's place among the files
    std::vector<ReportEntry> m_takenEntries;
    std::unique_ptr<DocumentFile> m_takenFile;
};

// The details of reports changed: no report file changes with them.
class DetailsEdit : public DocumentEdit
{
public:
    DetailsEdit(Document& document, Kind kind,
                const std::vector<std::pair<DocumentNode, ReportDetails>>& changes, std::string text)
        : DocumentEdit(document, kind, changes.empty() ? std::string() : textOf(changes.front().first),
                       std::move(text))
    {
        m_changes.reserve(changes.size());
        // Each node must name a report, as its entry is dereferenced. All earlier details are read
        // here before any change is applied, so a report listed twice still gets its original
        // details back on undo.
        for (const auto& [node, details] : changes) {
            const ReportDetails* before = document.details(node.file->entry(*node.entry));
            m_changes.push_back({node.file, *node.entry, before ? *before : ReportDetails{}, details});
        }
    }

    void redo() override
    {
        for (const Change& change : m_changes)
            m_document.setDetails({change.file, change.index}, change.after);
    }
    void undo() override
    {
        for (const Change& change : std::views::reverse(m_changes))
            m_document.setDetails({change.file, change.index}, change.before);
    }

private:
    struct Change
    {
        DocumentFile* file;
        std::size_t index;
        ReportDetails before;
        ReportDetails after;
    };
    std::vector<Change> m_changes;
};

} // namespace

bool acceptsDrop(const DocumentNode& source, const DocumentNode& target)
{
    return source.file && target.file && source.file != target.file;
}

// The state is drawn once per edit, not per redo. A file whose saved state is this one therefore
// counts as saved again after an undo and redo.
DocumentEdit::DocumentEdit(Document& document, Kind kind, std::string sourceText, std::string fileText)
    : m_document(document), m_kind(kind), m_sourceText(std::move(sourceText)),
      m_fileText(std::move(fileText)), m_state(newEditState()), m_generation(document.m_generation)
{
}

void DocumentEdit::markEntry(DocumentFile& file, std::size_t index)
{
    const std::uint32_t marks = file.entry(index).marks;
    m_entryMarks.push_back({&file, index, marks});
    m_document.setEntryMarks(file, index, marks | ENTRY_CHANGED);
}

void DocumentEdit::markFile(DocumentFile& file)
{
    m_fileMarks.emplace_back(&file, file.isChanged());
    m_document.setFileChanged(file, true);
}

void DocumentEdit::touch(DocumentFile& file)
{
    m_states.emplace_back(&file, file.m_editState);
    m_document.setEditState(file, m_state);
}

// Runs backwards, so that where a file or entry was remembered twice the oldest value is written
// last. The lists are emptied at the end, as the next redo() fills them anew.
void DocumentEdit::restore()
{
    for (const auto& [file, state] : std::views::reverse(m_states))
        m_document.setEditState(*file, state);
    for (const auto& [file, changed] : std::views::reverse(m_fileMarks))
        m_document.setFileChanged(*file, changed);
    for (const EntryMark& mark : std::views::reverse(m_entryMarks)) {
        // Only the changed mark is the edit's: the others may have moved on since.
        const std::uint32_t now = mark.file->entry(mark.index).marks;
        // An entry remembered with 0x4 that now has 0x7 becomes 0x6: the changed mark goes and the
        // judged mark gained since stays.
        m_document.setEntryMarks(*mark.file, mark.index,
                                 (now & ~ENTRY_CHANGED) | (mark.marks & ENTRY_CHANGED));
    }
    m_entryMarks.clear();
    m_fileMarks.clear();
    m_states.clear();
}

void DocumentEdit::release(const std::vector<ReportEntry>& entries)
{
    // After a clear the records are gone with the document's.
    if (m_generation == m_document.m_generation)
        m_document.release(entries);
}

// Only the target's file counts, and it must not be null: a report as target stands for its file,
// and the copies still go to the end.
std::unique_ptr<DocumentEdit> makeCopy(Document& document, const DocumentNode& source,
                                       const DocumentNode& target)
{
    return std::make_unique<CopyEdit>(document, source, *target.file);
}

std::unique_ptr<DocumentEdit> makeMove(Document& document, const DocumentNode& source,
                                       const DocumentNode& target)
{
    return std::make_unique<MoveEdit>(document, source, *target.file);
}

std::unique_ptr<DocumentEdit> makeDelete(Document& document, const DocumentNode& node)
{
    return std::make_unique<DeleteEdit>(document, node);
}

std::unique_ptr<DocumentEdit>
makeDetailsChange(Document& document, DocumentEdit::Kind kind,
                  const std::vector<std::pair<DocumentNode, ReportDetails>>& changes, std::string text)
{
    return std::make_unique<DetailsEdit>(document, kind, changes, std::move(text));
}

// Gives the node as it was when the edit was made; an edit of another kind gives an empty node.
DocumentNode restoredNode(const DocumentEdit& deletion)
{
    if (const auto* edit = dynamic_cast<const DeleteEdit*>(&deletion))
        return edit->node();
    return {};
}

} // namespace kv
