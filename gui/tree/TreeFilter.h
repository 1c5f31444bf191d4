#pragma once
// The filter over the report tree: only the reports whose label, number or device holds the text
// typed (any case) are listed, with their files; the tree's nodes stay the document's, so selection,
// dragging and the pop-up menus act on the real nodes. It follows the document's changes.

#include "gui/tree/EntryMatcher.h"
#include "gui/tree/ReportTreeModel.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <optional>

namespace kv {

class ReportTree;

class TreeFilter : public QObject
{
    Q_OBJECT
public:
    // Filters `tree`, showing everything until a text is set.
    explicit TreeFilter(ReportTree& tree);

    // Lists only what `text` (blanks around it left out) finds, once the keys paused and the search
    // through the document is over: it runs in slices of a few milliseconds between which the window
    // goes on, and a new text or a change of the document starts it again. A blank text lists every
    // node again at once.
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Whether a search waits for the keys to pause or runs. For tests.
    bool isSearching() const { return m_pause.isActive() || m_matcher != nullptr; }
    // Whether the report `entry` of the file at `fileRow` is listed. For tests.
    bool isListed(int fileRow, int entry) const;

    // How long a search waits for the next key before it starts, in milliseconds.
    static constexpr int KEY_PAUSE_MS = 100;

signals:
    // What the text finds is listed now (every node, for a blank text).
    void listed();

private:
    // Searches again from the start once the keys (or the document's changes) paused.
    void searchSoon();
    void startSearch();
    // Searches on for a few milliseconds, and lists what was found when the search is over.
    void searchSlice();
    void show(std::optional<ReportTreeModel::EntryFilter> filter);

    ReportTree& m_tree;
    QString m_text;
    QTimer m_pause;
    QTimer m_slice;
    // The search running: where it is, and what it found so far.
    std::unique_ptr<EntryMatcher> m_matcher;
    std::size_t m_file = 0;
    std::size_t m_entry = 0;
    ReportTreeModel::EntryFilter m_found;
};

} // namespace kv
