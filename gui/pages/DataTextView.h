#pragma once
// A read-only view of a long text made of reports of a few lines each, which makes and lays out only
// the lines in sight: a node of millions of lines shows at once, scrolls and selects like a text
// view, and costs four bytes a report beside the nodes themselves.

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace kv {

// Where a DataTextView's lines come from. Read again whenever lines come into sight, so the
// reports it reaches must outlive the view's hold on it (DataTextView::clear lets go).
class ReportLineSource
{
public:
    virtual ~ReportLineSource() = default;
    virtual std::size_t reportCount() const = 0;
    // The lines of one report, in UTF-8, for `report` below reportCount().
    virtual std::vector<std::string> reportLines(std::size_t report) const = 0;
};

// A place in the text: a line from 0 and a character within it.
struct TextPlace
{
    std::uint64_t line = 0;
    int column = 0;

    friend bool operator==(const TextPlace&, const TextPlace&) = default;
    friend bool operator<(const TextPlace& a, const TextPlace& b)
    {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    }
};

class DataTextView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit DataTextView(QWidget* parent = nullptr);
    ~DataTextView() override;

    // Shows the reports of `source` from the top, with nothing selected. Their lines are counted in
    // slices of a few milliseconds between the window's other events; the lines counted so far
    // can be seen and scrolled to at once.
    void setSource(std::shared_ptr<const ReportLineSource> source);
    // Shows nothing and lets go of the source.
    void clear();
    // Whether lines are still being counted.
    bool isCounting() const { return m_counting.isActive(); }
    // Lines counted so far; all of them once counting is done.
    std::uint64_t lineCount() const { return m_firstLine.back(); }

    // The whole text, lines joined by line feeds: every report, counted or not.
    QString text() const;
    // The selected text, lines joined by line feeds; empty when nothing is selected. A selection
    // to the end of the text counts the lines still uncounted first.
    QString selectedText();
    bool hasSelection() const { return m_anchor != m_cursor; }
    void selectAll();
    // Puts the selected text on the clipboard.
    void copy();

    // The place nearest to `point` in the viewport.
    TextPlace placeAt(QPoint point) const;

    void setTabStopDistance(qreal distance);
    // The texts of the context menu's two commands.
    void setMenuTexts(const QString& copy, const QString& selectAll);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Counts the lines of the next reports for a few milliseconds; stops when all are counted.
    void countSlice();
    // The text of line `line` (below lineCount()).
    QString lineText(std::uint64_t line) const;
    // The report holding line `line`.
    std::size_t reportOf(std::uint64_t line) const;
    // The lines of `report`, kept for the next few lookups: painting asks for them line by line.
    const QStringList& linesOf(std::size_t report) const;
    // Scroll bars after a change of the line count, the viewport's size or the widest line seen.
    void updateScrollBars();
    int lineHeight() const;
    int linesInSight() const;
    // The selection's ends in order; after Select all the end lies past every line.
    TextPlace selectionStart() const { return std::min(m_anchor, m_cursor); }
    TextPlace selectionEnd() const { return std::max(m_anchor, m_cursor); }
    // The text from `from` up to `to`, lines joined by line feeds; `to` lies within the lines counted.
    QString joinedText(TextPlace from, TextPlace to) const;
    // Counts every line now: a selection to the end of the text is copied.
    void countAll();

    std::shared_ptr<const ReportLineSource> m_source;
    // Where each counted report's lines begin, and after the last one the number of lines counted.
    std::vector<std::uint32_t> m_firstLine{0};
    QTimer m_counting;
    qreal m_tabStop = 80;
    int m_widest = 0; // the widest line laid out so far, in pixels
    TextPlace m_anchor;
    TextPlace m_cursor;
    bool m_selecting = false;
    QMenu* m_menu;
    QAction* m_copyAction;
    QAction* m_selectAllAction;
    // The one report whose lines were made last.
    mutable std::size_t m_cachedReport = SIZE_MAX;
    mutable QStringList m_cachedLines;
};

} // namespace kv
