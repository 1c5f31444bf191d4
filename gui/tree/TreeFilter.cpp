/*
 * Finds the report entries that a text matches and hands them to the tree's model as its filter. A
 * new text or a document change starts a pause timer, whose end builds a matcher and starts a
 * second timer that drives the scan slice by slice, with the position and the finds kept in
 * members in between. The end of a scan and a blank text both lead to show(), which sets the
 * filter, hides and expands file rows and emits listed().
 */
#include "gui/tree/TreeFilter.h"

#include "gui/tree/ReportTree.h"

#include <algorithm>
#include <chrono>

namespace kv {

namespace {

// How long one slice of a search keeps the window waiting, and how many entries it looks at between
// two looks at the clock.
constexpr std::chrono::milliseconds SLICE_TIME{4};
constexpr std::size_t ENTRIES_PER_CLOCK = 512;

} // namespace

TreeFilter::TreeFilter(ReportTree& tree) : QObject(&tree), m_tree(tree)
{
    setObjectName(QStringLiteral("treeFilter"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(KEY_PAUSE_MS);
    connect(&m_pause, &QTimer::timeout, this, &TreeFilter::startSearch);
    // An interval of 0 fires each time the event loop comes round, so waiting events get their
    // turn between two slices.
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, &TreeFilter::searchSlice);
    connect(&tree.treeModel(), &ReportTreeModel::documentChanged, this, [this] {
        if (!m_text.isEmpty())
            searchSoon();
    });
}

void TreeFilter::setText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    if (m_text.isEmpty())
        show(std::nullopt);
    else
        searchSoon();
}

void TreeFilter::searchSoon()
{
    // Entry numbers found before a document change may name other entries after it, so a search
    // under way is thrown away whole. Restarting the pause lets a burst of keys cost one search.
    m_slice.stop();
    m_matcher.reset();
    m_found.clear();
    m_pause.start();
}

void TreeFilter::startSearch()
{
    m_matcher = std::make_unique<EntryMatcher>(m_tree.document(), m_text);
    m_file = 0;
    m_entry = 0;
    m_found.clear();
    m_slice.start();
    searchSlice();
}

void TreeFilter::searchSlice()
{
    if (!m_matcher)
        return;
    const Document& document = m_tree.document();
    const auto sliceEnd = std::chrono::steady_clock::now() + SLICE_TIME;
    // The entry goes back to 0 only when a file is finished, so a slice that returned inside a
    // file resumes there. A file of 1200 entries is searched up to 512, 1024 and 1200, with a look
    // at the clock after each.
    for (; m_file < document.fileCount(); ++m_file, m_entry = 0) {
        const DocumentFile& file = document.file(m_file);
        const std::size_t count = file.entryCount();
        while (m_entry < count) {
            const std::size_t end = std::min(count, m_entry + ENTRIES_PER_CLOCK);
            for (; m_entry < end; ++m_entry)
                if (m_matcher->matches(file.entry(m_entry)))
                    m_found[file.id()].push_back(std::uint32_t(m_entry));
            if (std::chrono::steady_clock::now() >= sliceEnd)
                return;
        }
    }
    show(std::move(m_found));
}

void TreeFilter::show(std::optional<ReportTreeModel::EntryFilter> filter)
{
    m_pause.stop();
    m_slice.stop();
    m_matcher.reset();
    const bool filtered = filter.has_value();
    ReportTreeModel& model = m_tree.treeModel();
    model.setFilter(std::move(filter));
    // After a finished search this was moved from; clearing brings it back to a known state.
    m_found.clear();
    // A file without a report found is not listed; what was found is in sight.
    const Document& document = model.document();
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const bool any = !filtered || model.hasChildren(model.index(int(f), 0));
        if (m_tree.isRowHidden(int(f), {}) == any)
            m_tree.setRowHidden(int(f), {}, !any);
        if (filtered && any)
            m_tree.setExpanded(model.index(int(f), 0), true);
    }
    emit listed();
}

bool TreeFilter::isListed(int fileRow, int entry) const
{
    const Document& document = m_tree.document();
    if (fileRow < 0 || std::size_t(fileRow) >= document.fileCount() || entry < 0)
        return false;
    return !m_tree.isRowHidden(fileRow, {}) &&
           m_tree.treeModel().indexOf({&document.file(std::size_t(fileRow)), std::size_t(entry)}).isValid();
}

} // namespace kv
