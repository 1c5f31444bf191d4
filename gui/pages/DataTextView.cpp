/*
 * Shows, selects and copies the lines of a report source without keeping all their text. Counting
 * runs in short slices on a timer and fills m_firstLine, where entry r is the first line of report
 * r and the last entry is the line at which the next report will begin. Painting, the mouse and
 * copying find a line's report through this table, then fetch that report's lines, of which one
 * report's are cached. A new source resets the table, cache, selection and scroll position
 * together.
 */
#include "gui/pages/DataTextView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <climits>
#include <cmath>
#include <utility>

namespace kv {

namespace {

// A slice of counting lines: reports in steps of this many, for about this long.
constexpr std::size_t REPORTS_PER_STEP = 64;
// The clock is read only between steps, so a slice may overrun by the time one step takes.
constexpr qint64 SLICE_MS = 10;
// Space around the text, as a text edit leaves it.
constexpr int MARGIN = 4;
// Select all puts the selection's end here: past every line, counted or not.
constexpr std::uint64_t END_OF_TEXT = UINT64_MAX;

// One line laid out for drawing and for finding a character under the mouse.
struct LaidOutLine
{
    LaidOutLine(const QString& text, const QFont& font, QPaintDevice* device, qreal tabStop)
        : layout(text, font, device)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(tabStop);
        layout.setTextOption(option);
        layout.beginLayout();
        // With wrapping off, a single line takes the whole text.
        line = layout.createLine();
        layout.endLayout();
    }

    // Must live as long as `line`, which only refers into it.
    QTextLayout layout;
    QTextLine line;
};

} // namespace

DataTextView::DataTextView(QWidget* parent)
    : QAbstractScrollArea(parent), m_menu(new QMenu(this)),
      m_copyAction(m_menu->addAction(QStringLiteral("Copy"))),
      m_selectAllAction(m_menu->addAction(QStringLiteral("Select all")))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // A zero interval fires when the event loop has nothing else waiting, so input and painting go
    // on between slices.
    m_counting.setInterval(0);
    connect(&m_counting, &QTimer::timeout, this, &DataTextView::countSlice);
    connect(m_copyAction, &QAction::triggered, this, &DataTextView::copy);
    connect(m_selectAllAction, &QAction::triggered, this, &DataTextView::selectAll);
    updateScrollBars();
}

DataTextView::~DataTextView() = default;

void DataTextView::setSource(std::shared_ptr<const ReportLineSource> source)
{
    m_counting.stop();
    m_source = std::move(source);
    m_firstLine.assign(1, 0);
    m_firstLine.shrink_to_fit(); // a big node's counts go with it
    if (m_source)
        m_firstLine.reserve(m_source->reportCount() + 1);
    // No report has this number, so the next request cannot be answered with the old source's
    // lines.
    m_cachedReport = SIZE_MAX;
    m_cachedLines.clear();
    m_anchor = m_cursor = TextPlace{};
    m_widest = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // The first slice at once: a node of hundreds of reports is whole in its first paint.
    countSlice();
    viewport()->update();
}

void DataTextView::clear()
{
    setSource(nullptr);
}

void DataTextView::countSlice()
{
    QElapsedTimer slice;
    slice.start();
    // Compared at the end with the rows in sight: scrolled to the top with 40 full rows, new lines
    // cause a repaint only if fewer than 41 were known before, the 41st being the row partly seen.
    const std::uint64_t before = lineCount();
    const std::size_t count = m_source ? m_source->reportCount() : 0;
    // The table holds one entry more than the reports counted. Reports of 3, 0 and 5 lines give 0,
    // 3, 3, 8, and the next to count is report 3.
    std::size_t next = m_firstLine.size() - 1;
    while (next < count && slice.elapsed() < SLICE_MS) {
        for (const std::size_t last = std::min(next + REPORTS_PER_STEP, count); next < last; ++next) {
            // Added in 64 bits and capped before it is stored in 32, so the table never wraps and
            // stays sorted for the search in reportOf().
            const std::uint64_t lines = m_firstLine.back() + m_source->reportLines(next).size();
            m_firstLine.push_back(std::uint32_t(std::min<std::uint64_t>(lines, UINT32_MAX)));
        }
    }
    if (next < count)
        m_counting.start();
    else
        m_counting.stop();
    updateScrollBars();
    // Only lines that came into sight are drawn; the others move the scroll bar alone.
    if (before < std::uint64_t(verticalScrollBar()->value()) + std::uint64_t(linesInSight()) + 1)
        viewport()->update();
}

void DataTextView::countAll()
{
    // Runs the slices back to back without returning to the event loop, so the window waits until
    // the last report is counted.
    while (isCounting())
        countSlice();
}

std::size_t DataTextView::reportOf(std::uint64_t line) const
{
    // The last report whose lines begin at or before `line`: reports without lines are passed over.
    const auto after = std::upper_bound(m_firstLine.begin(), m_firstLine.end() - 1, line);
    return std::size_t(after - m_firstLine.begin()) - 1;
}

// The reference holds the cached report's lines, so a call for another report changes what it
// refers to.
const QStringList& DataTextView::linesOf(std::size_t report) const
{
    if (report != m_cachedReport) {
        m_cachedLines.clear();
        // A report taken out of the node since it was counted shows no lines.
        if (m_source && report < m_source->reportCount())
            for (const std::string& line : m_source->reportLines(report))
                m_cachedLines.append(QString::fromStdString(line));
        m_cachedReport = report;
    }
    return m_cachedLines;
}

QString DataTextView::lineText(std::uint64_t line) const
{
    const std::size_t report = reportOf(line);
    // value() gives an empty string for a line the report no longer has, where indexing would be
    // out of range.
    return linesOf(report).value(qsizetype(line - m_firstLine[report]));
}

// Reads the source directly, past the table and the cache, so it is complete even while lines are
// still being counted.
QString DataTextView::text() const
{
    QString all;
    if (!m_source)
        return all;
    // A flag rather than a test for empty text, because an empty first line needs its line break
    // too.
    bool first = true;
    for (std::size_t report = 0, count = m_source->reportCount(); report < count; ++report)
        for (const std::string& line : m_source->reportLines(report)) {
            if (!first)
                all += QLatin1Char('\n');
            first = false;
            all += QString::fromStdString(line);
        }
    return all;
}

QString DataTextView::joinedText(TextPlace from, TextPlace to) const
{
    QString joined;
    for (std::uint64_t line = from.line; line <= to.line && line < lineCount(); ++line) {
        const QString whole = lineText(line);
        const int begin = line == from.line ? std::min<int>(from.column, int(whole.size())) : 0;
        const int end = line == to.line ? std::min<int>(to.column, int(whole.size())) : int(whole.size());
        if (line != from.line)
            joined += QLatin1Char('\n');
        joined += whole.mid(begin, std::max(0, end - begin));
    }
    return joined;
}

QString DataTextView::selectedText()
{
    if (!hasSelection())
        return {};
    TextPlace end = selectionEnd();
    if (end.line == END_OF_TEXT) {
        // Everything is selected, so the text is read straight from the source without waiting for
        // the count.
        if (selectionStart() == TextPlace{})
            return text();
        // The number of the last line is known only once all reports are counted.
        countAll();
        if (lineCount() == 0)
            return {};
        // The column is larger than any line, and joinedText() cuts it to the length of the last
        // one.
        end = TextPlace{lineCount() - 1, INT_MAX};
    }
    return joinedText(selectionStart(), end);
}

void DataTextView::selectAll()
{
    m_anchor = TextPlace{};
    // No count is needed for this place, and lines counted later are painted as selected too.
    m_cursor = TextPlace{END_OF_TEXT, 0};
    viewport()->update();
}

void DataTextView::copy()
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

int DataTextView::lineHeight() const
{
    // Never 0, as it is a divisor in linesInSight() and placeAt().
    return std::max(1, fontMetrics().height());
}

int DataTextView::linesInSight() const
{
    return std::max(1, (viewport()->height() - 2 * MARGIN) / lineHeight());
}

void DataTextView::updateScrollBars()
{
    const std::uint64_t sight = std::uint64_t(linesInSight());
    const std::uint64_t lines = lineCount();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, int(std::min<std::uint64_t>(lines > sight ? lines - sight : 0, INT_MAX)));
    vertical->setPageStep(int(sight));
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    // Counted in pixels, from the widest line painted so far; lines not yet seen do not count.
    horizontal->setRange(0, std::max(0, m_widest + 2 * MARGIN - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

TextPlace DataTextView::placeAt(QPoint point) const
{
    const std::uint64_t lines = lineCount();
    if (lines == 0)
        return {};
    const auto row = std::int64_t(std::floor(double(point.y() - MARGIN) / lineHeight()));
    const auto line =
        std::uint64_t(std::clamp<std::int64_t>(std::int64_t(verticalScrollBar()->value()) + row, 0,
                                               std::int64_t(std::min<std::uint64_t>(lines, INT64_MAX) - 1)));
    const LaidOutLine laidOut(lineText(line), font(), viewport(), m_tabStop);
    // Undoes the offset paintEvent() draws with, so the character found is the one under the
    // mouse.
    const qreal x = point.x() - MARGIN + horizontalScrollBar()->value();
    return TextPlace{line, laidOut.line.xToCursor(x)};
}

void DataTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const std::uint64_t top = std::uint64_t(verticalScrollBar()->value());
    const qreal left = MARGIN - horizontalScrollBar()->value();
    const TextPlace start = selectionStart();
    const TextPlace end = selectionEnd();
    const bool selection = hasSelection();
    const int widestBefore = m_widest;
    // Goes one row beyond those wholly in sight, for the line cut off at the bottom.
    for (std::uint64_t row = 0; row <= std::uint64_t(linesInSight()) && top + row < lineCount(); ++row) {
        const std::uint64_t line = top + row;
        const QString text = lineText(line);
        // Laid out with the same font and tab stop as in placeAt(); if they differed, clicks would
        // miss the characters drawn.
        const LaidOutLine laidOut(text, font(), viewport(), m_tabStop);
        const qreal width = laidOut.line.naturalTextWidth();
        m_widest = std::max(m_widest, int(std::ceil(width)));
        const QPointF at(left, MARGIN + qreal(row) * height);
        QList<QTextLayout::FormatRange> selected;
        if (selection && start.line <= line && line <= end.line) {
            const int from = line == start.line ? std::min<int>(start.column, int(text.size())) : 0;
            const int to = line == end.line ? std::min<int>(end.column, int(text.size())) : int(text.size());
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selected.append(range);
            // A selected line break shows as a small selected space after the line.
            if (line < end.line)
                painter.fillRect(
                    QRectF(at.x() + width, at.y(), fontMetrics().horizontalAdvance(QLatin1Char(' ')), height),
                    palette().brush(QPalette::Highlight));
        }
        laidOut.layout.draw(&painter, at, selected);
    }
    // Lines wider than any before widen the horizontal scroll range, once this paint is over.
    if (m_widest > widestBefore)
        QMetaObject::invokeMethod(this, &DataTextView::updateScrollBars, Qt::QueuedConnection);
}

void DataTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Both ranges depend on the viewport's size.
    updateScrollBars();
}

void DataTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The widths were measured in the old font; the widest is found again as lines are
        // painted.
        m_widest = 0;
        updateScrollBars();
        viewport()->update();
    }
}

void DataTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_cursor = placeAt(event->position().toPoint());
    // With Shift the anchor stays, so the click extends the selection from where it began.
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = m_cursor;
    m_selecting = true;
    viewport()->update();
}

void DataTextView::mouseMoveEvent(QMouseEvent* event)
{
    // The button is checked as well, so a release that never reached the view does not leave it
    // selecting.
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragged beyond the top or bottom, the text scrolls a line at a time.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Taken after the scroll, so the selection takes in the line that has just come into sight.
    m_cursor = placeAt(point);
    viewport()->update();
}

void DataTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_selecting = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void DataTextView::keyPressEvent(QKeyEvent* event)
{
    // Keys of the numeric pad carry a modifier of their own, which would defeat the exact
    // comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl alone with A, C or X, and no mouse button held: the text is read-only, so cutting copies.
    if (modifiers == Qt::ControlModifier && QGuiApplication::mouseButtons() == Qt::NoButton) {
        if (event->key() == Qt::Key_A) {
            selectAll();
            return;
        }
        if (event->key() == Qt::Key_C || event->key() == Qt::Key_X || event->key() == Qt::Key_Insert) {
            copy();
            return;
        }
    }
    // Ctrl makes no difference here, while Home with Shift or Alt is passed on to the base class.
    if (event->key() == Qt::Key_Home && (modifiers & ~Qt::ControlModifier) == Qt::NoModifier) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    }
    if (event->key() == Qt::Key_End && (modifiers & ~Qt::ControlModifier) == Qt::NoModifier) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    }
    // Arrows and page keys scroll; anything else goes on to the page around.
    QAbstractScrollArea::keyPressEvent(event);
}

void DataTextView::contextMenuEvent(QContextMenuEvent* event)
{
    // Both actions are set each time the menu opens; Select all needs at least one line counted so
    // far.
    m_copyAction->setEnabled(hasSelection());
    m_selectAllAction->setEnabled(lineCount() > 0);
    m_menu->exec(event->globalPos());
}

void DataTextView::setTabStopDistance(qreal distance)
{
    m_tabStop = distance;
    // Tabs change how wide lines are, so the widths measured before no longer hold.
    m_widest = 0;
    updateScrollBars();
    viewport()->update();
}

void DataTextView::setMenuTexts(const QString& copy, const QString& selectAll)
{
    m_copyAction->setText(copy);
    m_selectAllAction->setText(selectAll);
}

} // namespace kv
