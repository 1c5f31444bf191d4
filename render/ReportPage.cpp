#include "render/ReportPage.h"

#include "render/Fonts.h"
#include "render/PrintedLogo.h"
#include "render/TabStops.h"
#include "texts/DateText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv {

namespace {

// Where the elements stand in their bands, millimetres.
constexpr double LOGO_TOP_MM = 1.69;
constexpr double LOGO_WIDTH_MM = 58.21; // the 275 x 76 pixel logo at 120 dpi
constexpr double LOGO_HEIGHT_MM = 16.09;
constexpr double BODY_LEFT_MM = 0.42;
constexpr double BODY_WIDTH_MM = 189.02;
constexpr double FOOTER_TEXT_TOP_MM = 2.12;
constexpr double PAGE_NUMBER_LEFT_MM = 143.93;

constexpr int BODY_POINTS = 8;
constexpr int FOOTER_POINTS = 10;

// Where the character at `position` of a one-row text starts, with a tab stop distance as text
// layout takes it.
double laidOutX(const QString& text, int position, const QFont& font, const QPaintDevice& device,
                double tabStopDistance)
{
    QTextOption option;
    option.setTabStopDistance(tabStopDistance);
    QTextLayout layout(text, font, &device);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    return line.cursorToX(position);
}

// The body's tab stops, in the units text layout takes them (it scales them by the ratio of the
// device's resolution to the screen's). The pair lines (length, noise, resistance) differ in how
// many tabs follow their caption; the distance is the smallest, wide enough for every value, at
// which all their "TX:" labels stand in one column. Measured by text layout itself, so that the
// columns line up on every device.
double tabStopDistance(const QStringList& lines, const QFont& font, const QPaintDevice& device)
{
    const QFontMetricsF metrics(font, &device);
    const double probe = 1000;
    const double x = laidOutX(QStringLiteral("\tx"), 1, font, device, probe);
    const double scale = x > 0 ? x / probe : 1; // device pixels per unit

    const QString pairLabel = QStringLiteral("\tTX:\t");
    QStringList captions; // each with its tabs, up to "TX:"
    double widest = 8 * metrics.averageCharWidth();
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(pairLabel);
        if (at < 0)
            continue;
        if (!captions.contains(line.left(at + 1)))
            captions << line.left(at + 1);
        for (const QString& cell : line.mid(at + 1).split(QLatin1Char('\t')))
            widest = std::max(widest, metrics.horizontalAdvance(cell) + 2 * metrics.averageCharWidth());
    }
    const double smallest = std::ceil(widest / scale);
    return alignedTabStop(captions, smallest, [&](const QString& caption, double tab) {
        return laidOutX(caption + QStringLiteral("TX:"), int(caption.size()), font, device, tab);
    });
}

} // namespace

QString printedText(const QDateTime& printed, Language language)
{
    return loadText("STR_PRINTED", language).arg(shortDateTimeText(printed, language));
}

QString pageNumberText(int pageNumber, int pageCount, Language language)
{
    return loadText("STR_PAGEOF", language).arg(pageNumber).arg(pageCount);
}

ReportLayout::ReportLayout(const QStringList& lines, const QRectF& area, const QPaintDevice& device,
                           Language language)
    : m_area(area), m_language(language), m_dotsPerMm(device.logicalDpiY() / 25.4), m_device(&device)
{
    const QFont font = sansSerifFont(BODY_POINTS);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(tabStopDistance(lines, font, device));

    // Every line is laid out first: a report goes on a page only when its whole height is known.
    const double width = std::min(millimetres(BODY_WIDTH_MM), area.width() - millimetres(BODY_LEFT_MM));
    std::vector<double> heights; // of each line, all its rows
    // A big node repeats many lines word for word (verdicts, device, wire map): each is laid out once.
    QHash<QString, std::pair<std::shared_ptr<const QTextLayout>, double>> laidOut;
    m_paragraphs.reserve(std::size_t(lines.size()));
    for (const QString& text : lines) {
        auto& [shared, height] = laidOut[text];
        if (!shared) {
            auto layout = std::make_shared<QTextLayout>(text, font, &device);
            layout->setTextOption(option);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
                row.setLineWidth(std::max(1.0, width));
                height += row.height();
            }
            layout->endLayout();
            shared = std::move(layout);
        }
        heights.push_back(height);
        m_paragraphs.push_back(shared);
    }

    const double bodyHeight = area.height() - millimetres(REPORT_HEADER_MM + REPORT_FOOTER_MM);
    m_pages.emplace_back();
    double y = 0;
    const auto placeLine = [&](int p) {
        const QTextLayout& layout = *m_paragraphs[p];
        for (int r = 0; r < layout.lineCount(); ++r) {
            const QTextLine row = layout.lineAt(r);
            if (y > 0 && y + row.height() > bodyHeight) {
                // The empty line that closes a report is not carried over to a page of its own.
                if (lines[p].isEmpty())
                    return;
                m_pages.emplace_back();
                y = 0;
            }
            m_pages.back().push_back(Row{p, r, y});
            y += row.height();
        }
    };
    // One report after the other: its lines up to and with the empty line that ends it.
    const int count = int(lines.size());
    for (int start = 0; start < count;) {
        int end = start; // the report's empty line, or past the text's end
        double height = 0;
        for (; end < count && !lines[end].isEmpty(); ++end)
            height += heights[end];
        // A report that does not fit below what the page holds starts the next page; one longer
        // than a page then continues row by row.
        if (y > 0 && y + height > bodyHeight) {
            m_pages.emplace_back();
            y = 0;
        }
        for (int p = start; p <= end && p < count; ++p)
            placeLine(p);
        start = end + 1;
    }
}

ReportLayout::~ReportLayout() = default;

void ReportLayout::paintPage(QPainter& painter, int page, const QDateTime& printed) const
{
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);

    // Header: the logo, centred.
    const QSizeF logoSize(millimetres(LOGO_WIDTH_MM), millimetres(LOGO_HEIGHT_MM));
    const QRectF logo(m_area.left() + (m_area.width() - logoSize.width()) / 2,
                      m_area.top() + millimetres(LOGO_TOP_MM), logoSize.width(), logoSize.height());
    painter.drawImage(logo, printedLogo());

    // Body.
    const QPointF body(m_area.left() + millimetres(BODY_LEFT_MM),
                       m_area.top() + millimetres(REPORT_HEADER_MM));
    for (const Row& row : m_pages[page]) {
        const QTextLine line = m_paragraphs[row.paragraph]->lineAt(row.line);
        line.draw(&painter, QPointF(body.x(), body.y() + row.y - line.y()));
    }

    // Footer: the print time centred, the page number further right.
    painter.setFont(sansSerifFont(FOOTER_POINTS));
    const double footerTop =
        m_area.bottom() - millimetres(REPORT_FOOTER_MM) + millimetres(FOOTER_TEXT_TOP_MM);
    const double footerHeight = millimetres(REPORT_FOOTER_MM - FOOTER_TEXT_TOP_MM);
    painter.drawText(QRectF(m_area.left(), footerTop, m_area.width(), footerHeight),
                     Qt::AlignHCenter | Qt::AlignTop, printedText(printed, m_language));
    painter.drawText(QRectF(m_area.left() + millimetres(PAGE_NUMBER_LEFT_MM), footerTop,
                            m_area.width() - millimetres(PAGE_NUMBER_LEFT_MM), footerHeight),
                     Qt::AlignLeft | Qt::AlignTop, pageNumberText(page + 1, pageCount(), m_language));
    painter.restore();
}

void prepareReportPage(QPagedPaintDevice& device)
{
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                         QMarginsF(REPORT_MARGIN_MM, REPORT_MARGIN_MM, REPORT_MARGIN_MM, REPORT_MARGIN_MM),
                         QPageLayout::Millimeter);
    // A printer that cannot print this close to the edge keeps its own margins.
    if (!device.setPageLayout(a4)) {
        device.setPageSize(a4.pageSize());
        device.setPageOrientation(QPageLayout::Portrait);
    }
}

int renderReport(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& printed,
                 Language language)
{
    prepareReportPage(device);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    // The painter's origin is the top-left corner inside the margins.
    const ReportLayout layout(lines, QRectF(0, 0, device.width(), device.height()), device, language);
    int painted = 0;
    for (; painted < layout.pageCount(); ++painted) {
        if (painted > 0 && !device.newPage())
            break;
        layout.paintPage(painter, painted, printed);
    }
    painter.end();
    return painted;
}

} // namespace kv
