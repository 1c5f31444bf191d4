#pragma once
// What every page of a certificate shares: the page's measures and colours, the writer of pages
// with their header and footer, and the facts, banners and titles the pages are drawn with.

#include "render/Certificate.h"

#include "present/Summary.h"
#include "render/VerdictColours.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace kv::certificate {

// Everything in points (the writer works at 72 dots per inch).
constexpr int POINTS_PER_INCH = 72;
constexpr double MARGIN = 36;
constexpr double HEADER_HEIGHT = 40;
constexpr double FOOTER_HEIGHT = 16;
constexpr double ROW_HEIGHT = 11;
constexpr double TEXT_POINTS = 8;
constexpr double TABLE_POINTS = 7;
constexpr double LEAST_TABLE_POINTS = 5; // a table too wide for the page is set smaller, down to this
constexpr double SIGNATURE_HEIGHT = 96;

const QColor MATCHED_COLOUR(0, 140, 60);
const QColor NOT_MATCHED_COLOUR(200, 0, 0);

// UTF-8 as a QString.
QString text(const std::string& utf8);

// "PASS", "PASS*" (matched by the tester's rule only) or "FAIL" in the certificate's language: an
// error reads "FAIL".
QString passText(ReportVerdict verdict, Language language);
// The colour a verdict is drawn in: green, amber for "PASS*", red.
QColor verdictColour(ReportVerdict verdict);

// A digest's digits, or the words saying why there is none ("—" when it was never known).
QString digestText(const Digest& digest, Language language);

// What every page needs: the painter, the page's size, the words and the page count. While counting,
// pages are only counted and the painter draws into a picture that is thrown away.
class PageWriter
{
public:
    // Pages of `size` through `painter`, started on `writer` (none while counting) with `contractor`
    // and the header and footer of `setup`; `pageCount` pages in all (0 while counting), the first
    // one numbered after `pagesBefore` (drawn by another writer).
    PageWriter(QPdfWriter* writer, QPainter& painter, const CertificateSetup& setup, QString contractor,
               QSizeF size, int pageCount, int pagesBefore = 0);

    QPainter& painter() { return m_painter; }
    // The number of the page started last (the pages before this writer's counted).
    int page() const { return m_page; }
    // The width of the body between the margins.
    double width() const { return m_size.width() - 2 * MARGIN; }
    // The body between header and footer.
    double bodyTop() const { return MARGIN + HEADER_HEIGHT; }
    double bodyBottom() const { return m_size.height() - MARGIN - FOOTER_HEIGHT; }

    // Starts the next page with its header (logo, contractor and title) and footer.
    void startPage();

private:
    QPdfWriter* m_writer; // none while counting
    QPainter& m_painter;
    const CertificateSetup& m_setup;
    QString m_contractor;
    int m_pageCount;
    QSizeF m_size;
    QImage m_logo;
    int m_page = 0;
    bool m_started = false; // a page of this writer's is started
};

// "Caption: value" lines.
using Facts = std::vector<std::pair<QString, QString>>;

// The facts one below the other from `y`, within `width`: a long value wraps below itself, cut with an
// ellipsis after MOST_FACT_LINES lines (the job keeps it whole), and each line is set left to right
// as stored, a right-to-left run within it in its own order. Gives the y below them.
double drawFacts(QPainter& painter, double x, double y, double width, const Facts& facts);

// The most lines one fact's value takes on a page.
constexpr int MOST_FACT_LINES = 4;

// A coloured band with white words: the verdict of a cable or of the whole job. Words too long for
// one line (a Russian verdict with its faults) wrap onto a second and a third rather than being cut.
// Gives the y below it.
double drawBanner(QPainter& painter, double x, double y, double width, const QColor& colour,
                  const QString& words);

// A page's title at `y` in the body, cut short to `width`; where the body goes on below it.
double drawPageTitle(QPainter& painter, double y, double width, const QString& title);

} // namespace kv::certificate
