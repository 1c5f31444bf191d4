/*
 * Serves the document to the tree view as files with their entries one level below, handing over
 * the entries of a file in slices. An entry has a place in its file and, under a filter, a
 * different row; rowAtOrAfter and entryAt convert between them, and m_shown holds how many rows of
 * each file the view knows. The document reports a change in two calls. For entries, the first
 * works out rows from the old state, begins the Qt change and then updates m_filter and m_shown;
 * the second ends it, with m_announced telling which kind was begun.
 */
#include "gui/tree/ReportTreeModel.h"

#include "gui/tree/NodeIcons.h"
#include "gui/tree/TreeImages.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace kv {

namespace {

// A file's index carries no id; an entry's carries its file's, which never changes.
constexpr quintptr FILE_NODE = 0;

// What reading `file` found that the user should see at a glance: it was not read (or the reading was
// stopped), it holds no report, some entries are errors, or its last report was cut short.
bool loadingFoundProblems(const DocumentFile& file)
{
    // While a file is being read its counts are not final: one with no entry yet would be marked
    // as a problem.
    if (file.loadState() == LoadState::Loading)
        return false;
    return file.failure() || file.loadedEntryCount() == 0 || file.loadedErrorCount() > 0 ||
           file.lastReportIncomplete();
}

// The label of the report of `entry`; empty when it has none.
QString labelOf(const Document& document, const ReportEntry& entry)
{
    // The mark is tested first, so that entries without details cost no lookup.
    if (!(entry.marks & ENTRY_DETAILS))
        return {};
    const ReportDetails* details = document.details(entry);
    return details ? QString::fromStdString(details->label) : QString();
}

} // namespace

// Decodes the name from the bytes the file system uses, which need not be UTF-8.
QString shownName(const DocumentFile& file)
{
    return QFile::decodeName(QByteArray::fromStdString(file.name()));
}

ReportTreeModel::ReportTreeModel(Document& document, QObject* parent)
    : QAbstractItemModel(parent), m_document(document)
{
    // From here on the document calls the observer methods below; the destructor ends this, so the
    // document must outlive the model.
    m_document.addObserver(this);
}

ReportTreeModel::~ReportTreeModel()
{
    m_document.removeObserver(this);
}

// The row is looked up at each call, since a file's row changes when files before it come or go; a
// file not in the document gives an invalid index.
QModelIndex ReportTreeModel::fileIndex(const DocumentFile& file) const
{
    const std::optional<std::size_t> row = m_document.indexOf(&file);
    return row ? createIndex(int(*row), 0, FILE_NODE) : QModelIndex();
}

std::size_t ReportTreeModel::shownCount(const DocumentFile& file) const
{
    const auto shown = m_shown.find(file.id());
    return shown == m_shown.end() ? 0 : shown->second;
}

// The rows the file would have if all were handed over; shownCount should not exceed it. Under a
// filter, a file without a list has none.
std::size_t ReportTreeModel::listableCount(const DocumentFile& file) const
{
    if (!m_filter)
        return file.entryCount();
    const auto places = m_filter->find(file.id());
    return places == m_filter->end() ? 0 : places->second.size();
}

// `row` must be below listableCount: under a filter the file must have a list, and the row is not
// checked against its length.
std::size_t ReportTreeModel::entryAt(const DocumentFile& file, std::size_t row) const
{
    return m_filter ? m_filter->at(file.id())[row] : row;
}

// The opposite of entryAt, but also defined for an entry the filter hides, which gives the row of
// the next listed one. With places {2, 5, 9}, entry 5 gives row 1, entry 6 gives row 2 and entry
// 10 gives 3, one past the end. A caller that needs the entry itself must compare with entryAt.
std::size_t ReportTreeModel::rowAtOrAfter(const DocumentFile& file, std::size_t entry) const
{
    if (!m_filter)
        return entry;
    const auto places = m_filter->find(file.id());
    return places == m_filter->end() ? 0 : placeAtOrAfter(places->second, entry);
}

// Creates an empty list for a file that has none yet; null means that no filter is in force.
EntryPlaces* ReportTreeModel::filterPlaces(const DocumentFile& file)
{
    return m_filter ? &(*m_filter)[file.id()] : nullptr;
}

// Only ever adds rows: a smaller `count` changes nothing, and a larger one stops at what can be
// listed.
void ReportTreeModel::showUpTo(const DocumentFile& file, std::size_t count)
{
    const std::size_t shown = shownCount(file);
    count = std::min(count, listableCount(file));
    if (count <= shown)
        return;
    // Qt wants the rows announced while rowCount still gives the old number, so m_shown changes
    // between the two calls.
    beginInsertRows(fileIndex(file), int(shown), int(count - 1));
    m_shown[file.id()] = count;
    endInsertRows();
}

QModelIndex ReportTreeModel::indexOf(const DocumentNode& node) const
{
    if (!node.file || !m_document.indexOf(node.file))
        return {};
    if (!node.entry)
        return fileIndex(*node.file);
    const std::size_t row = rowAtOrAfter(*node.file, *node.entry);
    // The row is compared with the count first, which keeps entryAt within the list; the second
    // test turns away an entry the filter hides, whose row belongs to the next one listed.
    if (row >= shownCount(*node.file) || entryAt(*node.file, row) != *node.entry)
        return {};
    // An entry's index carries the id of its file and not the file's row, so it still finds its
    // file after other files come or go.
    return createIndex(int(row), 0, quintptr(node.file->id()));
}

QModelIndex ReportTreeModel::reveal(const DocumentNode& node)
{
    if (node.entry && m_document.indexOf(node.file)) {
        // Whole slices, so that the rows around it come along.
        const std::size_t slices = rowAtOrAfter(*node.file, *node.entry) / m_rowsPerFetch + 1;
        showUpTo(*node.file, slices * m_rowsPerFetch);
    }
    return indexOf(node);
}

void ReportTreeModel::revealAll()
{
    for (std::size_t f = 0; f < m_document.fileCount(); ++f)
        showUpTo(m_document.file(f), listableCount(m_document.file(f)));
}

// Swaps the filter as a change of layout rather than a reset, so that the selection, the current
// node and the expanded files, which views hold as persistent indexes, can be carried over.
void ReportTreeModel::setFilter(std::optional<EntryFilter> filter)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList held = persistentIndexList();
    // The held indexes become nodes while the old filter still applies; after the swap the same
    // rows would stand for other entries.
    std::vector<DocumentNode> nodes;
    nodes.reserve(std::size_t(held.size()));
    for (const QModelIndex& index : held)
        nodes.push_back(nodeOf(index));
    m_filter = std::move(filter);
    // As many rows as before, a slice at least, so that the tree does not jump back to the top.
    for (std::size_t f = 0; f < m_document.fileCount(); ++f) {
        const DocumentFile& file = m_document.file(f);
        // With slices of 100 rows and 300 shown before, a filter that lists 40 entries shows 40,
        // and one that lists 1000 shows 300.
        m_shown[file.id()] = std::min(listableCount(file), std::max(shownCount(file), m_rowsPerFetch));
    }
    QModelIndexList moved;
    moved.reserve(held.size());
    for (const DocumentNode& node : nodes) {
        std::size_t row = 0;
        if (node.entry && (row = rowAtOrAfter(*node.file, *node.entry)) < listableCount(*node.file) &&
            entryAt(*node.file, row) == *node.entry) {
            // Listed with its slice, as reveal() would.
            std::size_t& shown = m_shown[node.file->id()];
            // Raising the count only adds rows at the end, so indexes already made for earlier
            // nodes stay right.
            shown = std::max(
                shown, std::min(listableCount(*node.file), (row / m_rowsPerFetch + 1) * m_rowsPerFetch));
        }
        // A node the new filter hides gets an invalid index here, which drops it from the
        // selection.
        moved.push_back(indexOf(node));
    }
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

DocumentNode ReportTreeModel::nodeOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    // File nodes are known by the id 0, so no file may have that id: its entries would pass for
    // files.
    if (index.internalId() == FILE_NODE)
        return {&m_document.file(std::size_t(index.row())), {}};
    DocumentFile* file = m_document.fileWithId(DocumentFile::Id(index.internalId()));
    // An index may outlast its file; it then stands for no node.
    if (!file)
        return {};
    return {file, entryAt(*file, std::size_t(index.row()))};
}

QModelIndex ReportTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return {};
    if (!parent.isValid())
        return std::size_t(row) < m_document.fileCount() ? createIndex(row, 0, FILE_NODE) : QModelIndex();
    // Entries have no children: the tree is two levels deep.
    if (parent.internalId() != FILE_NODE)
        return {};
    const DocumentFile& file = m_document.file(std::size_t(parent.row()));
    // Rows not handed over yet have no index, in agreement with rowCount.
    return std::size_t(row) < shownCount(file) ? createIndex(row, 0, quintptr(file.id())) : QModelIndex();
}

QModelIndex ReportTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == FILE_NODE)
        return {};
    const DocumentFile* file = m_document.fileWithId(DocumentFile::Id(child.internalId()));
    return file ? fileIndex(*file) : QModelIndex();
}

int ReportTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_document.fileCount());
    if (parent.column() != 0 || parent.internalId() != FILE_NODE)
        return 0;
    return int(shownCount(m_document.file(std::size_t(parent.row()))));
}

int ReportTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool ReportTreeModel::hasChildren(const QModelIndex& parent) const
{
    // A file with entries has children even while none was handed over yet.
    const DocumentNode node = nodeOf(parent);
    // This differs from rowCount on purpose: the view would otherwise offer no way to expand a
    // file whose rows are still to come.
    return node.isFile() ? listableCount(*node.file) > 0 : rowCount(parent) > 0;
}

QVariant ReportTreeModel::data(const QModelIndex& index, int role) const
{
    const DocumentNode node = nodeOf(index);
    if (!node.file)
        return {};
    const bool changed =
        node.entry ? (node.file->entry(*node.entry).marks & ENTRY_CHANGED) != 0 : node.file->isChanged();
    switch (role) {
    case Qt::DisplayRole: {
        if (!node.entry)
            return shownName(*node.file);
        const QString text = QString::fromStdString(node.file->entry(*node.entry).text());
        const QString label = labelOf(m_document, node.file->entry(*node.entry));
        return label.isEmpty() ? text : label + QStringLiteral("  ") + text;
    }
    case Qt::EditRole:
        // The editor starts with the label alone, without the entry's text that is displayed after
        // it.
        return node.entry ? labelOf(m_document, node.file->entry(*node.entry)) : QString();
    case Qt::DecorationRole:
        // Only files carry the warning; an entry is never asked for problems.
        return nodeIcon(NodeLook{node.isFile(), changed, node.isFile() && loadingFoundProblems(*node.file)});
    case IMAGE_INDEX_ROLE:
        return changed ? IMAGE_CHANGED : IMAGE_PLAIN;
    case Qt::ForegroundRole:
    case Qt::ToolTipRole:
        // Colour and tool tip come from the callback given to setMarks; without one the view uses
        // its defaults.
        return m_marks ? m_marks(node, role) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ReportTreeModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the empty space below the nodes, which takes drops too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (m_labelsEditable) {
        const DocumentNode node = nodeOf(index);
        // Only an entry with a record and no error can have its label edited, and only while
        // m_labelsEditable is set.
        if (node.entry && node.file->entry(*node.entry).record && !node.file->entry(*node.entry).isError())
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// Stores nothing: the new text goes out with labelEdited, and whoever handles it has to change the
// document. The result is false even then, since the model itself took no value.
bool ReportTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const DocumentNode node = nodeOf(index);
    if (role == Qt::EditRole && node.entry && (flags(index) & Qt::ItemIsEditable))
        emit labelEdited(node, value.toString());
    return false;
}

void ReportTreeModel::aboutToInsertFiles(std::size_t first, std::size_t last)
{
    beginInsertRows({}, int(first), int(last));
    // The new files are not in the document yet, so their rows can only be counted in
    // filesInserted; the range is kept until then.
    m_insertingFiles = first;
    m_insertedFilesEnd = last + 1;
}

void ReportTreeModel::filesInserted()
{
    // A file put back comes with its entries: its first slice of them comes with it.
    for (std::size_t f = m_insertingFiles; f < m_insertedFilesEnd; ++f) {
        const DocumentFile& file = m_document.file(f);
        // A file put back lists what it listed when it went; another one everything, until the filter
        // searched it.
        if (m_filter && !m_filter->contains(file.id()))
            insertPlaces((*m_filter)[file.id()], 0, file.entryCount());
        // Set before endInsertRows, when views start asking for the rows of the new files.
        m_shown[file.id()] = std::min(listableCount(file), m_rowsPerFetch);
    }
    m_insertingFiles = m_insertedFilesEnd = 0;
    endInsertRows();
    emit documentChanged();
}

void ReportTreeModel::aboutToRemoveFiles(std::size_t first, std::size_t last)
{
    beginRemoveRows({}, int(first), int(last));
    // Done while the files are still in the document, as their ids are needed. Their lists in
    // m_filter stay, so a file put back finds its own again.
    for (std::size_t f = first; f <= last; ++f)
        m_shown.erase(m_document.file(f).id());
}

void ReportTreeModel::filesRemoved()
{
    endRemoveRows();
    emit documentChanged();
}

void ReportTreeModel::aboutToInsertEntries(const DocumentFile& file, std::size_t first, std::size_t last)
{
    const std::size_t shown = shownCount(file);
    // Taken from the list before the new places go in, like the counts it is compared with.
    const std::size_t row = rowAtOrAfter(file, first);
    std::size_t count = last - first + 1;
    m_announced = Announced::Nothing;
    // True also for a file with nothing listed yet, where all three are 0.
    if (row == shown && shown == listableCount(file)) {
        // Added after every entry handed over: a slice of them at most (a file being listed).
        count = std::min(count, m_rowsPerFetch);
        m_announced = Announced::Insert;
    } else if (row < shown) {
        // Rows inserted among those handed over are announced in full, however many: leaving some
        // out would put a gap between rows the view knows. With 100 of 500 shown, 250 entries put
        // in at 40 give 350 rows; put in at 300 they give none now.
        m_announced = Announced::Insert;
    } // else among the entries not handed over yet: they come with them
    if (m_announced == Announced::Insert)
        beginInsertRows(fileIndex(file), int(row), int(row + count - 1));
    // The filter's list takes all the new entries, even when only a slice of them was announced as
    // rows.
    if (EntryPlaces* places = filterPlaces(file))
        insertPlaces(*places, first, last - first + 1);
    if (m_announced == Announced::Insert)
        m_shown[file.id()] = shown + count;
}

void ReportTreeModel::entriesInserted()
{
    // Begin and end calls must pair up, so the end is sent only if a begin was, and the note is
    // cleared for the next change.
    if (std::exchange(m_announced, Announced::Nothing) == Announced::Insert)
        endInsertRows();
    emit documentChanged();
}

void ReportTreeModel::aboutToRemoveEntries(const DocumentFile& file, std::size_t first, std::size_t last)
{
    // Of the entries going, those handed over; the entries left handed over are those before them.
    const std::size_t shown = shownCount(file);
    const std::size_t firstRow = rowAtOrAfter(file, first);
    // Cut off at the rows handed over: with 100 shown, removing entries 90 to 149 announces rows
    // 90 to 99 and leaves 90. If the range starts beyond them, firstRow is not below endRow and
    // nothing is announced.
    const std::size_t endRow = std::min(rowAtOrAfter(file, last + 1), shown);
    m_announced = firstRow < endRow ? Announced::Remove : Announced::Nothing;
    if (m_announced == Announced::Remove)
        beginRemoveRows(fileIndex(file), int(firstRow), int(endRow - 1));
    // Must follow the row lookups and beginRemoveRows, which rely on the list as it was.
    if (EntryPlaces* places = filterPlaces(file))
        removePlaces(*places, first, last - first + 1);
    if (m_announced == Announced::Remove)
        m_shown[file.id()] = shown - (endRow - firstRow);
}

void ReportTreeModel::entriesRemoved()
{
    if (std::exchange(m_announced, Announced::Nothing) == Announced::Remove)
        endRemoveRows();
    emit documentChanged();
}

void ReportTreeModel::aboutToMoveEntries(const DocumentFile& from, std::size_t first, std::size_t last,
                                         const DocumentFile& to, std::size_t at)
{
    // The entries moving were handed over all or none; the rows are those of the entries listed.
    const std::size_t firstRow = rowAtOrAfter(from, first);
    const std::size_t endRow = rowAtOrAfter(from, last + 1);
    // A range only partly handed over could not be announced as one move, so the rest of it is
    // handed over first.
    if (firstRow < shownCount(from))
        showUpTo(from, endRow);
    // Counts only the listed entries among those moving; it is 0 when the filter hides them all,
    // and then no row changes.
    const std::size_t count = endRow - firstRow;
    const bool leaveShown = count > 0 && firstRow < shownCount(from);
    const std::size_t shownTo = shownCount(to);
    const std::size_t atRow = rowAtOrAfter(to, at);
    // They arrive as rows if they land among those shown, or at the end of a file shown in full;
    // otherwise they wait with the entries not handed over.
    const bool arriveShown =
        count > 0 && (atRow < shownTo || (atRow == shownTo && shownTo == listableCount(to)));
    m_announced = Announced::Nothing;
    if (leaveShown && arriveShown) {
        // One move keeps the persistent indexes, and so the selection, on the entries that move; a
        // removal and an insertion would lose them.
        beginMoveRows(fileIndex(from), int(firstRow), int(endRow - 1), fileIndex(to), int(atRow));
        m_shown[from.id()] -= count;
        m_shown[to.id()] += count;
        m_announced = Announced::Move;
    } else if (leaveShown) {
        // The entries go where no rows were handed over yet, so for the view they just disappear.
        beginRemoveRows(fileIndex(from), int(firstRow), int(endRow - 1));
        m_shown[from.id()] -= count;
        m_announced = Announced::Remove;
    } else if (arriveShown) {
        beginInsertRows(fileIndex(to), int(atRow), int(atRow + count - 1));
        m_shown[to.id()] += count;
        m_announced = Announced::Insert;
    }
    if (m_filter) {
        // The lists shift by all the entries moved, hidden ones included, and not by `count`. The
        // offsets keep which of them were listed, so the filter's answer goes along to the other
        // file.
        const std::vector<std::uint32_t> listed = takePlaces(*filterPlaces(from), first, last - first + 1);
        putPlaces(*filterPlaces(to), at, last - first + 1, listed);
    }
}

void ReportTreeModel::entriesMoved()
{
    // Ends whichever of the three changes was begun; Qt needs the end call that belongs to the
    // begin call.
    switch (std::exchange(m_announced, Announced::Nothing)) {
    case Announced::Move:
        endMoveRows();
        break;
    case Announced::Remove:
        endRemoveRows();
        break;
    case Announced::Insert:
        endInsertRows();
        break;
    case Announced::Nothing:
        break;
    }
    emit documentChanged();
}

void ReportTreeModel::fileChanged(const DocumentFile& file)
{
    const QModelIndex index = fileIndex(file);
    if (index.isValid())
        emit dataChanged(index, index);
}

void ReportTreeModel::entriesChanged(const DocumentFile& file, std::size_t first, std::size_t last)
{
    const QModelIndex parent = fileIndex(file);
    const std::size_t firstRow = rowAtOrAfter(file, first);
    // Cut off at the rows handed over, since index() gives an invalid index for those beyond.
    const std::size_t endRow = std::min(rowAtOrAfter(file, last + 1), shownCount(file));
    if (parent.isValid() && firstRow < endRow)
        emit dataChanged(index(int(firstRow), 0, parent), index(int(endRow - 1), 0, parent));
    emit documentChanged();
}

void ReportTreeModel::aboutToClear()
{
    // Sent before the reset begins, while listeners can still use the model's indexes.
    emit clearing();
    beginResetModel();
}

void ReportTreeModel::cleared()
{
    m_shown.clear();
    // Only the lists go: the filter stays in force, and a file added later lists everything until
    // it is searched.
    if (m_filter)
        m_filter->clear();
    endResetModel();
    emit documentChanged();
}

} // namespace kv
