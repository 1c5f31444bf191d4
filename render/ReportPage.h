#pragma once
// The printed measurement report: one renderer for the Report page, the print preview and PDF.

#include "texts/TextTables.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextLayout;

namespace kv {

// Document title of the print job.
inline const char* const REPORT_TITLE = "Selvika Отчет об измерениях Vantrel";

// The page, in millimetres: A4 portrait with 10 mm margins, a header band with the logo and a
// footer band with the print time and the page number; the body holds the data text between them.
constexpr double REPORT_MARGIN_MM = 10;
constexpr double REPORT_HEADER_MM = 19.05;
constexpr double REPORT_FOOTER_MM = 10.58;

// Puts `device` on A4 portrait with the report's margins, or its own margins where it cannot print
// that close to the edge.
void prepareReportPage(QPagedPaintDevice& device);

// Lays the data text out on A4 pages with header and footer, the footer in `language`; returns
// the number of pages.
int renderReport(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& printed,
                 Language language);

// The report's pages laid out for the paint area of a device: the part of the page inside the
// margins, in the device's pixels. A line too wide for the body wraps. The data text ends every
// report with an empty line, and a report is never split between pages unless it is longer than
// a page body: such a report starts a page of its own and continues on the next. An empty line
// that does not fit at the bottom of a page is left out. There is always at least one page.
class ReportLayout
{
public:
    // Lays `lines` out in `area` of `device`, the footer in `language`.
    ReportLayout(const QStringList& lines, const QRectF& area, const QPaintDevice& device, Language language);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // How many pages the text takes, at least one.
    int pageCount() const { return int(m_pages.size()); }
    // Paints page `page` (from 0) with a painter that is active on the layout's device.
    void paintPage(QPainter& painter, int page, const QDateTime& printed) const;

private:
    struct Row
    {
        int paragraph; // which line of the text
        int line;      // which row of that line, when it wraps
        double y;      // top of the row from the top of the body
    };

    double millimetres(double mm) const { return mm * m_dotsPerMm; }

    QRectF m_area;
    Language m_language;
    double m_dotsPerMm;
    const QPaintDevice* m_device;
    std::vector<std::shared_ptr<const QTextLayout>> m_paragraphs; // equal lines share one layout
    std::vector<std::vector<Row>> m_pages;
};

// The text of the footer's two fields in `language`: "Printed " and the time; "Page 2 of 5".
QString printedText(const QDateTime& printed, Language language);
QString pageNumberText(int pageNumber, int pageCount, Language language);

} // namespace kv
