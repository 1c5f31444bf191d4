#pragma once
// The document as a tree model: the files at the top level, their entries under them. It reads the
// document when asked and follows each of its changes; it keeps nothing per entry. A view lays out
// every row it is handed, so a large file's entries are handed over a slice at a time, as the view
// scrolls to them or a node further down is asked for. A filter may list only some of the entries.

#include "document/Document.h"
#include "document/DocumentObserver.h"
#include "gui/tree/FilteredEntries.h"

#include <QAbstractItemModel>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>

namespace kv {

// Item data role holding a node's image index (IMAGE_PLAIN or IMAGE_CHANGED).
constexpr int IMAGE_INDEX_ROLE = Qt::UserRole + 1;

// What a node shows besides its text and image, by role (Qt::ForegroundRole, Qt::ToolTipRole): asked
// for whenever the node is painted or hovered, so that it follows the current standard at once
// without judging every report in advance. An invalid value: the node shows none.
using NodeMarks = std::function<QVariant(const DocumentNode& node, int role)>;

// The name `file` is listed under, its bytes read in the system's encoding of file names.
QString shownName(const DocumentFile& file);

class ReportTreeModel : public QAbstractItemModel, private DocumentObserver
{
    Q_OBJECT
public:
    // A model of `document`, which it observes from now on and must outlive it.
    explicit ReportTreeModel(Document& document, QObject* parent = nullptr);
    ~ReportTreeModel() override;

    const Document& document() const { return m_document; }
    Document& document() { return m_document; }

    // The index of `node`, and the node of `index`; an invalid index for no node, and for an entry the
    // views have not been handed yet; none for an invalid index.
    QModelIndex indexOf(const DocumentNode& node) const;
    DocumentNode nodeOf(const QModelIndex& index) const;
    // The index of `node`, handing the views its file's entries up to it first.
    QModelIndex reveal(const DocumentNode& node);
    // Hands the views every entry of every file that may be listed.
    void revealAll();
    // Whether the views were not handed all of `file`'s entries yet, and handing them the next slice.
    // The tree asks for it as it scrolls to the end of what it has. Qt's own fetching is not used:
    // Qt also fetches whenever it walks the rows for other ends, and would list everything in the end.
    bool hasMoreToList(const DocumentFile& file) const { return shownCount(file) < listableCount(file); }
    void listMore(const DocumentFile& file) { showUpTo(file, shownCount(file) + m_rowsPerFetch); }

    // The entries listed of each file (by id), every one when there is no filter.
    using EntryFilter = std::unordered_map<DocumentFile::Id, EntryPlaces>;
    // Lists only the entries of `filter` from now on (a file it does not name lists none), or every
    // entry again without one. The views are told in one change of layout, and the nodes they hold
    // (selected, current) stay theirs where still listed.
    void setFilter(std::optional<EntryFilter> filter);
    bool isFiltered() const { return m_filter.has_value(); }

    // How many entries a file's slice holds (at least one).
    void setRowsPerFetch(std::size_t rows) { m_rowsPerFetch = rows > 0 ? rows : 1; }

    // The marks every node shows from now on; none for no marks.
    void setMarks(NodeMarks marks) { m_marks = std::move(marks); }
    // Whether a good report's label can be edited in place (while a job is open).
    void setLabelsEditable(bool editable) { m_labelsEditable = editable; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    // The file's name or the entry's text, a report's label before it ("PP1-J17  №4"); its icon (a
    // file's sheet or a report's cog-wheel, the changed mark, and on a file a warning mark when reading
    // it found a problem) and IMAGE_INDEX_ROLE; and the marks. For editing (Qt::EditRole) a report's
    // label alone.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A label typed in place is not taken here: labelEdited asks for it, and false is returned.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The user typed `label` for the report of `node` in place.
    void labelEdited(const DocumentNode& node, const QString& label);
    // Every node is about to go.
    void clearing();
    // The document changed: files or entries came, went or moved, or show something else.
    void documentChanged();

private:
    // What a change was announced to the views as, so that its end is told alike.
    enum class Announced
    {
        Nothing,
        Insert,
        Remove,
        Move
    };

    QModelIndex fileIndex(const DocumentFile& file) const;
    // How many of `file`'s listed entries the views have: always its first ones.
    std::size_t shownCount(const DocumentFile& file) const;
    // How many of `file`'s entries may be listed: all, or those the filter lets through.
    std::size_t listableCount(const DocumentFile& file) const;
    // The entry at `row` of `file` (listed), and the first row whose entry is `entry` or after it.
    std::size_t entryAt(const DocumentFile& file, std::size_t row) const;
    std::size_t rowAtOrAfter(const DocumentFile& file, std::size_t entry) const;
    // The filter's places of `file`, none without a filter; made empty for a file it did not name.
    EntryPlaces* filterPlaces(const DocumentFile& file);
    // Hands the views `file`'s entries up to `count` (at most all of them).
    void showUpTo(const DocumentFile& file, std::size_t count);

    void aboutToInsertFiles(std::size_t first, std::size_t last) override;
    void filesInserted() override;
    void aboutToRemoveFiles(std::size_t first, std::size_t last) override;
    void filesRemoved() override;
    void aboutToInsertEntries(const DocumentFile& file, std::size_t first, std::size_t last) override;
    void entriesInserted() override;
    void aboutToRemoveEntries(const DocumentFile& file, std::size_t first, std::size_t last) override;
    void entriesRemoved() override;
    void aboutToMoveEntries(const DocumentFile& from, std::size_t first, std::size_t last,
                            const DocumentFile& to, std::size_t at) override;
    void entriesMoved() override;
    void fileChanged(const DocumentFile& file) override;
    void entriesChanged(const DocumentFile& file, std::size_t first, std::size_t last) override;
    void aboutToClear() override;
    void cleared() override;

    Document& m_document;
    NodeMarks m_marks;
    bool m_labelsEditable = false;
    std::size_t m_rowsPerFetch = 5000;
    std::unordered_map<DocumentFile::Id, std::size_t> m_shown;
    std::optional<EntryFilter> m_filter;
    Announced m_announced = Announced::Nothing;
    // The files being put back into the document, from their first place to their last.
    std::size_t m_insertingFiles = 0;
    std::size_t m_insertedFilesEnd = 0;
};

} // namespace kv
