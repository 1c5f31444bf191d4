/*
 * Keeps the list of open files and their entries, and tells observers of changes. A change to a
 * list is announced before it happens and confirmed after it, so observers can look at the old
 * state first. Entries point to records held in one pool, and details lie in a map keyed by record
 * address, so an entry can move between files without either being touched. One evaluation is
 * remembered for the whole document, and the judged marks on entries refer to it.
 */
#include "document/Document.h"

#include "document/DocumentObserver.h"
#include "files/ReportFile.h"
#include "model/Evaluation.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <utility>

namespace kv {

namespace {

// Whether each entry from `begin` to `end` with a record is marked judged.
template <typename Iterator> bool allJudged(Iterator begin, Iterator end)
{
    // An entry without a record has no verdicts to go stale, so it does not count against the
    // range; an empty range gives true.
    return std::all_of(
        begin, end, [](const ReportEntry& entry) { return !entry.record || (entry.marks & ENTRY_JUDGED); });
}

} // namespace

// Both values are read through error codes, so a missing or unreadable file gives no stamp instead
// of an exception, and half a stamp is not returned.
std::optional<DiskStamp> diskStampOf(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    // The count runs from the file clock's own epoch, which need not be the system clock's, so it
    // serves to compare stamps and not as a date.
    return DiskStamp{
        size, std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count()};
}

DocumentFile::DocumentFile(Id id, std::string path)
    : m_id(id), m_path(std::move(path)), m_name(fileNameOf(m_path))
{
}

std::size_t DocumentFile::errorEntryCount() const
{
    return std::size_t(std::ranges::count_if(m_entries, [](const ReportEntry& e) { return e.isError(); }));
}

Document::Document() = default;

Document::~Document()
{
    // With the observers gone first, the clear that follows notifies nobody: views may already be
    // half destroyed by now.
    m_observers.clear();
    clear();
}

// Compares addresses without following `file`, so a pointer to a file that has left the document
// may be asked about.
std::optional<std::size_t> Document::indexOf(const DocumentFile* file) const
{
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i].get() == file)
            return i;
    return std::nullopt;
}

// Ids count upwards and clear does not restart them, so an id kept from before a clear does not
// find a later file.
DocumentFile* Document::fileWithId(DocumentFile::Id id) const
{
    for (const auto& file : m_files)
        if (file->id() == id)
            return file.get();
    return nullptr;
}

DocumentFile& Document::addFile(const std::string& path)
{
    insertFile(m_files.size(), std::make_unique<DocumentFile>(m_nextId++, path));
    return *m_files.back();
}

// A new evaluation is noted before the entries go in. In the other order, markJudged would strip
// the marks just given to them, while the other files' marks would still be in place when the new
// ones are set.
void Document::setLoaded(DocumentFile& file, ReportScan&& scan, const Evaluation& evaluation,
                         std::optional<DiskStamp> readStamp)
{
    // The reader judged every good record with the evaluation it was given.
    if (evaluation.standard != m_judgedStandard || evaluation.pairs4 != m_judgedPairs4)
        markJudged({}, evaluation);
    std::vector<ReportEntry> entries = std::move(scan.entries);
    file.m_loadedEntries = entries.size();
    file.m_loadedErrors = 0;
    for (ReportEntry& entry : entries) {
        // The marks are replaced, not added to: whatever the scan brought in them is dropped.
        entry.marks = entry.record ? ENTRY_JUDGED : 0u;
        file.m_loadedErrors += entry.isError() ? 1 : 0;
    }
    // The pool takes the records before the entries are inserted, so observers told of the
    // insertion meet entries whose records the document already owns.
    m_records.adopt(std::move(scan.records));
    file.m_loadState = LoadState::Loaded;
    file.m_lastReportIncomplete = scan.lastReportIncomplete;
    file.m_readStamp = readStamp;
    // At this call the state and the loaded counts are new, but the entry list is still the old
    // one; the entries are announced separately by insertEntries.
    for (DocumentObserver* observer : m_observers)
        observer->fileChanged(file);
    // Must be read before the insertion. A file that was empty now holds judged entries alone, so
    // its flag can be set; if it had entries before, their verdicts are not known here and the
    // flag is cleared.
    const bool wasEmpty = file.m_entries.empty();
    insertEntries(file, file.m_entries.size(), std::move(entries));
    file.m_allJudged = wasEmpty;
}

void Document::setFailed(DocumentFile& file, Failure failure)
{
    file.m_loadState = LoadState::Failed;
    file.m_failure = std::move(failure);
    for (DocumentObserver* observer : m_observers)
        observer->fileChanged(file);
}

void Document::renameFile(DocumentFile& file, const std::string& path)
{
    file.m_path = path;
    file.m_name = fileNameOf(path);
    for (DocumentObserver* observer : m_observers)
        observer->fileChanged(file);
}

// The files go before the pool is replaced, so no listed entry is left pointing to a released
// record. The details must go too: their keys are addresses that later records could take again.
void Document::clear()
{
    for (DocumentObserver* observer : m_observers)
        observer->aboutToClear();
    m_files.clear();
    m_details.clear();
    m_records = RecordPool();
    ++m_generation;
    for (DocumentObserver* observer : m_observers)
        observer->cleared();
}

void Document::markSaved(DocumentFile& file)
{
    file.m_savedState = file.m_editState;
    file.m_readStamp.reset();
    for (DocumentObserver* observer : m_observers)
        observer->fileChanged(file);
}

bool Document::hasUnsavedChanges() const
{
    return std::ranges::any_of(m_files, [](const auto& file) { return file->hasUnsavedChanges(); });
}

// The mark spares a map lookup for the many reports without details, but it must agree with the
// map: without the mark, stored details are not found. The pointer lasts until that map element is
// erased; rehashing does not move it.
const ReportDetails* Document::details(const ReportEntry& entry) const
{
    if (!(entry.marks & ENTRY_DETAILS) || !entry.record)
        return nullptr;
    const auto found = m_details.find(entry.record);
    return found == m_details.end() ? nullptr : &found->second;
}

// A node for a whole file, a place past the end or an entry without a record is ignored without a
// notification.
void Document::setDetails(const DocumentNode& node, ReportDetails details)
{
    if (!node.file || !node.entry || *node.entry >= node.file->entryCount())
        return;
    ReportEntry& entry = node.file->m_entries[*node.entry];
    if (!entry.record)
        return;
    // Empty details are erased rather than stored, so the mark is set exactly when this call
    // leaves an element in the map.
    if (details.empty()) {
        m_details.erase(entry.record);
        entry.marks = (entry.marks & ~ENTRY_DETAILS) & ENTRY_MARK_BITS;
    } else {
        m_details[entry.record] = std::move(details);
        entry.marks = (entry.marks | ENTRY_DETAILS) & ENTRY_MARK_BITS;
    }
    for (DocumentObserver* observer : m_observers)
        observer->entriesChanged(*node.file, *node.entry, *node.entry);
}

// Standards are compared by address: an equal copy at another address counts as a different
// evaluation.
bool Document::isJudgedWith(const ReportEntry& entry, const Evaluation& evaluation) const
{
    return (entry.marks & ENTRY_JUDGED) && evaluation.standard == m_judgedStandard &&
           evaluation.pairs4 == m_judgedPairs4;
}

// Changing the evaluation affects the whole document: if files A and B are judged for two pairs
// and A is then marked for four, B loses its marks as well. Records are not judged here, so the
// caller must have done that already; observers are not told.
void Document::markJudged(const std::vector<DocumentNode>& nodes, const Evaluation& evaluation)
{
    if (evaluation.standard != m_judgedStandard || evaluation.pairs4 != m_judgedPairs4) {
        // Every mark so far stands for another evaluation.
        for (const auto& file : m_files) {
            for (ReportEntry& entry : file->m_entries)
                entry.marks = (entry.marks & ~ENTRY_JUDGED) & ENTRY_MARK_BITS;
            file->m_allJudged = false;
        }
        m_judgedStandard = evaluation.standard;
        m_judgedPairs4 = evaluation.pairs4;
    }
    for (const DocumentNode& node : nodes) {
        if (!node.file)
            continue;
        auto& entries = node.file->m_entries;
        // Marking single entries does not raise the file's flag, even when the last unmarked one
        // is reached; isFileJudgedWith then answers false until the file itself is marked.
        if (node.entry) {
            if (*node.entry < entries.size())
                entries[*node.entry].marks = (entries[*node.entry].marks | ENTRY_JUDGED) & ENTRY_MARK_BITS;
        } else if (!node.file->m_allJudged) {
            for (ReportEntry& entry : entries)
                entry.marks = (entry.marks | ENTRY_JUDGED) & ENTRY_MARK_BITS;
            node.file->m_allJudged = true;
        }
    }
}

bool Document::isFileJudgedWith(const DocumentFile& file, const Evaluation& evaluation) const
{
    return file.m_allJudged && evaluation.standard == m_judgedStandard && evaluation.pairs4 == m_judgedPairs4;
}

// Ranges given to observers include their last place: two entries inserted at 3 are announced as 3
// to 4. An empty list must return early, since at place 0 the last place would wrap round to a
// huge number.
void Document::insertEntries(DocumentFile& file, std::size_t at, std::vector<ReportEntry> entries)
{
    if (entries.empty())
        return;
    // Has to be worked out before the entries are moved into the list, after which this vector may
    // be empty and would pass as judged.
    file.m_allJudged = file.m_allJudged && allJudged(entries.begin(), entries.end());
    auto& list = file.m_entries;
    for (DocumentObserver* observer : m_observers)
        observer->aboutToInsertEntries(file, at, at + entries.size() - 1);
    if (list.empty() && at == 0)
        list = std::move(entries); // a file's whole list as the reader made it, not copied
    else
        list.insert(list.begin() + std::ptrdiff_t(at), entries.begin(), entries.end());
    for (DocumentObserver* observer : m_observers)
        observer->entriesInserted();
}

// The records stay in the pool and their details in the map, so the caller must either put the
// entries back or release them. The file's judged flag can stay, as removing entries does not make
// the others stale.
std::vector<ReportEntry> Document::takeEntries(DocumentFile& file, std::size_t first, std::size_t count)
{
    if (count == 0)
        return {};
    auto& list = file.m_entries;
    for (DocumentObserver* observer : m_observers)
        observer->aboutToRemoveEntries(file, first, first + count - 1);
    const auto begin = list.begin() + std::ptrdiff_t(first);
    std::vector<ReportEntry> taken(begin, begin + std::ptrdiff_t(count));
    list.erase(begin, begin + std::ptrdiff_t(count));
    for (DocumentObserver* observer : m_observers)
        observer->entriesRemoved();
    return taken;
}

// `from` and `to` must be different files, because a vector cannot insert a range of its own
// elements. `at` is a place in `to` before the move.
void Document::moveEntries(DocumentFile& from, std::size_t first, std::size_t count, DocumentFile& to,
                           std::size_t at)
{
    if (count == 0)
        return;
    for (DocumentObserver* observer : m_observers)
        observer->aboutToMoveEntries(from, first, first + count - 1, to, at);
    auto& source = from.m_entries;
    const auto begin = source.begin() + std::ptrdiff_t(first);
    // The moved entries are checked while they are still in the source; `from` keeps its flag,
    // since what remains there is unchanged.
    to.m_allJudged = to.m_allJudged && allJudged(begin, begin + std::ptrdiff_t(count));
    to.m_entries.insert(to.m_entries.begin() + std::ptrdiff_t(at), begin, begin + std::ptrdiff_t(count));
    source.erase(begin, begin + std::ptrdiff_t(count));
    for (DocumentObserver* observer : m_observers)
        observer->entriesMoved();
}

void Document::insertFile(std::size_t at, std::unique_ptr<DocumentFile> file)
{
    // Held out of the document, it missed any change of evaluation.
    file->m_allJudged = false;
    for (DocumentObserver* observer : m_observers)
        observer->aboutToInsertFiles(at, at);
    m_files.insert(m_files.begin() + std::ptrdiff_t(at), std::move(file));
    for (DocumentObserver* observer : m_observers)
        observer->filesInserted();
}

// Ownership passes to the caller, with the entries still pointing into the pool, so insertFile can
// bring the file back whole. A file that is not listed gives null and no notification.
std::unique_ptr<DocumentFile> Document::takeFile(DocumentFile& file)
{
    const std::optional<std::size_t> index = indexOf(&file);
    if (!index)
        return nullptr;
    for (DocumentObserver* observer : m_observers)
        observer->aboutToRemoveFiles(*index, *index);
    std::unique_ptr<DocumentFile> taken = std::move(m_files[*index]);
    m_files.erase(m_files.begin() + std::ptrdiff_t(*index));
    for (DocumentObserver* observer : m_observers)
        observer->filesRemoved();
    return taken;
}

// `marks` replaces the old set, so ENTRY_DETAILS must be passed again for a report that has
// details, or details and release will overlook them. `index` is not checked.
void Document::setEntryMarks(DocumentFile& file, std::size_t index, std::uint32_t marks)
{
    file.m_entries[index].marks = marks & ENTRY_MARK_BITS;
    // Losing a judged mark lowers the file's flag, but gaining one does not raise it, as the other
    // entries are not looked at.
    if (file.m_entries[index].record && !(marks & ENTRY_JUDGED))
        file.m_allJudged = false;
    for (DocumentObserver* observer : m_observers)
        observer->entriesChanged(file, index, index);
}

void Document::setFileChanged(DocumentFile& file, bool changed)
{
    file.m_changed = changed;
    for (DocumentObserver* observer : m_observers)
        observer->fileChanged(file);
}

void Document::setEditState(DocumentFile& file, std::uint64_t state)
{
    file.m_editState = state;
    for (DocumentObserver* observer : m_observers)
        observer->fileChanged(file);
}

ReportEntry Document::copyEntry(const ReportEntry& entry)
{
    ReportEntry copy = entry;
    if (entry.record) {
        copy.record = m_records.add(*entry.record);
        // The copy already carries the details mark, so the map needs an element for its new
        // record. `details` points into the same map, which is allowed because growing an
        // unordered_map leaves references to its elements valid.
        if (const ReportDetails* details = this->details(entry))
            m_details.emplace(copy.record, *details);
    }
    return copy;
}

void Document::release(const std::vector<ReportEntry>& entries)
{
    for (const ReportEntry& entry : entries) {
        if (!entry.record)
            continue;
        // The details go before the record, while its address still identifies it; left behind,
        // they could attach to a later record at the same address.
        if (entry.marks & ENTRY_DETAILS)
            m_details.erase(entry.record);
        m_records.release(entry.record);
    }
}

} // namespace kv
