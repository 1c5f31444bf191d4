/*
 * Stacks the report's pages in one column and derives every position from a single fitted scale,
 * so that painting, hit testing and the scroll range agree. setReport() stores the layout with its
 * geometry, sets the scroll range and goes to the top. The scale depends on the viewport, so a
 * resize computes the range again. Painting turns the scroll value into the first page in sight
 * and has the layout draw from there down.
 */
#include "gui/pages/ReportPagesView.h"

#include "render/ReportPage.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Screen pixels around and between the pages, and the shadow a page casts.
constexpr int GAP = 24;
constexpr int SHADOW = 3;

} // namespace

ReportPagesView::ReportPagesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(GAP);
}

ReportPagesView::~ReportPagesView() = default;

void ReportPagesView::setReport(std::shared_ptr<const ReportLayout> layout, QSizeF paper, QRectF paintArea,
                                const QDateTime& printed)
{
    m_layout = std::move(layout);
    m_paper = paper;
    m_paintArea = paintArea;
    m_printed = printed;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    // Setting the bar to a value it already holds repaints nothing, so a new report shown at the
    // top needs this.
    viewport()->update();
}

int ReportPagesView::pageCount() const
{
    return m_layout ? m_layout->pageCount() : 0;
}

double ReportPagesView::scale() const
{
    // Before the first setReport() the paper has no size to divide by.
    if (m_paper.isEmpty())
        return 1;
    const double across = (viewport()->width() - 2.0 * GAP) / m_paper.width();
    const double down = (viewport()->height() - 2.0 * GAP) / m_paper.height();
    // The smaller ratio fits both ways: paper of 800 by 1100 in a viewport of 848 by 598 gives
    // min(1, 0.5) = 0.5. The lower bound keeps the scale positive when the viewport is smaller
    // than its margins.
    return std::max(0.01, std::min(across, down));
}

double ReportPagesView::pageStride() const
{
    return std::ceil(pageHeight()) + GAP;
}

int ReportPagesView::pageAt(QPoint point) const
{
    if (pageCount() == 0)
        return -1;
    const double y = point.y() + verticalScrollBar()->value() - GAP;
    const int page = int(std::floor(y / pageStride()));
    const double width = m_paper.width() * scale();
    const double left = (viewport()->width() - width) / 2;
    // The stride includes the gap below a page: with pages 550 high and a stride of 574, y = 1130
    // falls 556 into page 1, past its end, and gives -1.
    if (page < 0 || page >= pageCount() || y - page * pageStride() > pageHeight() || point.x() < left ||
        point.x() > left + width)
        return -1;
    return page;
}

void ReportPagesView::updateScrollBars()
{
    const double total = pageCount() * pageStride() + GAP;
    QScrollBar* vertical = verticalScrollBar();
    // Capped before the conversion, as a double beyond int's range has no defined result.
    vertical->setRange(0, std::max(0, int(std::min(total, 2e9)) - viewport()->height()));
    vertical->setPageStep(int(pageStride()));
}

void ReportPagesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPagesView::paintEvent(QPaintEvent*)
{
    if (!m_layout)
        return;
    QPainter painter(viewport());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const double s = scale();
    const double width = m_paper.width() * s;
    const double left = std::round((viewport()->width() - width) / 2);
    const int scrolled = verticalScrollBar()->value();
    // Only the pages in sight: a node of thousands of pages costs no more than one of two.
    const int first = std::max(0, int((scrolled - GAP) / pageStride()));
    for (int page = first; page < pageCount(); ++page) {
        const double top = GAP + page * pageStride() - scrolled;
        if (top > viewport()->height())
            break;
        const QRectF sheet(left, top, width, pageHeight());
        painter.fillRect(sheet.translated(SHADOW, SHADOW), palette().shadow());
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(s, s);
        // Comes after the scaling, so the margin is measured in the layout's device pixels like
        // the page itself.
        painter.translate(m_paintArea.topLeft());
        m_layout->paintPage(painter, page, m_printed);
        painter.restore();
    }
}

} // namespace kv
