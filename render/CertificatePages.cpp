/*
 * Draws a certificate page's header and footer through PageWriter, and stacks titles, banners and
 * captioned facts between them. The drawing functions take a top y and give back the y for what
 * follows, so a caller chains them down the page; none of them starts a page when the space runs
 * out. They share one painter and leave their font set on it, so code drawing afterwards depends
 * on the order of calls or sets its own font. The remaining functions turn verdicts and digests
 * into words and colours.
 */
#include "render/CertificatePages.h"

#include "render/Fonts.h"
#include "render/PrintedLogo.h"
#include "render/ReportPage.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace kv::certificate {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The last branch takes each verdict that is neither of the two named, so a new kind of verdict
// would read as a failure until it is given a branch here. verdictColour falls through the same
// way, which keeps word and colour in agreement.
QString passText(ReportVerdict verdict, Language language)
{
    return loadText(verdict == ReportVerdict::Matched               ? "STR_CERT_PASS"
                    : verdict == ReportVerdict::MatchedByTesterRule ? "STR_CERT_PASSTESTER"
                                                                    : "STR_CERT_FAIL",
                    language);
}

QColor verdictColour(ReportVerdict verdict)
{
    return verdict == ReportVerdict::Matched               ? MATCHED_COLOUR
           : verdict == ReportVerdict::MatchedByTesterRule ? TESTER_RULE_COLOUR
                                                           : NOT_MATCHED_COLOUR;
}

QString digestText(const Digest& digest, Language language)
{
    // The digits win: the gap is looked at only when there are none.
    if (!digest.hex.empty())
        return text(digest.hex);
    switch (digest.gap) {
    case DigestGap::EditedUnsaved:
        return loadText("STR_CERT_EDITEDUNSAVED", language);
    case DigestGap::Edited:
        return loadText("STR_CERT_EDITED", language);
    case DigestGap::SavedAnew:
        return loadText("STR_CERT_SAVEDANEW", language);
    case DigestGap::MovedOrCopied:
        return loadText("STR_CERT_MOVEDORCOPIED", language);
    case DigestGap::ChangedOnDisk:
        return loadText("STR_CERT_CHANGEDONDISK", language);
    // Leaves the switch for the dash below, as would a value outside the listed ones.
    case DigestGap::Unknown:
        break;
    }
    return QStringLiteral("—");
}

// The painter and `setup` are kept by reference and must outlive this writer. The page number
// begins at `pagesBefore`, so with 3 pages before, the first startPage() makes it 4.
PageWriter::PageWriter(QPdfWriter* writer, QPainter& painter, const CertificateSetup& setup,
                       QString contractor, QSizeF size, int pageCount, int pagesBefore)
    : m_writer(writer), m_painter(painter), m_setup(setup), m_contractor(std::move(contractor)),
      m_pageCount(pageCount), m_size(size),
      m_logo(setup.contractorLogo.isNull() ? printedLogo() : setup.contractorLogo), m_page(pagesBefore)
{
}

void PageWriter::startPage()
{
    // A QPdfWriter already has its first page once painting begins; calling newPage() for this
    // writer's first page as well would leave a blank one.
    if (m_started && m_writer)
        m_writer->newPage();
    m_started = true;
    ++m_page;
    const double logoHeight = 28;
    // The width follows the picture's proportions up to a third of the body: 200 by 50 pixels
    // gives 112 points at a height of 28. The null test also avoids dividing by a height of zero.
    const double logoWidth =
        m_logo.isNull() ? 0 : std::min(width() / 3, logoHeight * m_logo.width() / m_logo.height());
    m_painter.drawImage(QRectF(MARGIN, MARGIN, logoWidth, logoHeight), m_logo);
    m_painter.setPen(Qt::black);
    const QRectF beside(MARGIN + logoWidth + 12, MARGIN, width() - logoWidth - 12, logoHeight);
    m_painter.setFont(sansSerifFont(11, true));
    m_painter.drawText(beside, Qt::AlignLeft | Qt::AlignVCenter, m_contractor);
    m_painter.setFont(sansSerifFont(14, true));
    m_painter.drawText(beside, Qt::AlignRight | Qt::AlignVCenter,
                       loadText("STR_CERT_TITLE", m_setup.language));
    m_painter.setPen(QPen(QColor(150, 150, 150), 0.5));
    m_painter.drawLine(QPointF(MARGIN, MARGIN + logoHeight + 4),
                       QPointF(MARGIN + width(), MARGIN + logoHeight + 4));

    // Black pen and plain text type stay set after the footer, so the body starts from a known
    // state on each page.
    m_painter.setPen(Qt::black);
    m_painter.setFont(sansSerifFont(TEXT_POINTS));
    const QRectF footer(MARGIN, bodyBottom() + 4, width(), FOOTER_HEIGHT - 4);
    m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, printedText(m_setup.date, m_setup.language));
    // The total is unknown while pages are being counted, so no number is drawn then.
    if (m_pageCount > 0)
        m_painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                           pageNumberText(m_page, m_pageCount, m_setup.language));
}

namespace {

// `value` set from (x, y) within `width`, `lineHeight` apart: wrapped at word boundaries (within a word
// longer than a line), left to right, at most MOST_FACT_LINES lines, the last cut with an ellipsis when
// more is left; gives the height it took.
double drawWrappedValue(QPainter& painter, double x, double y, double width, double lineHeight,
                        const QString& value)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    QTextLayout layout(value, painter.font(), painter.device());
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    std::vector<QTextLine> lines;
    // Lines are only laid out here and drawn later, since whether the last one is cut is known
    // only once the loop ends.
    for (QTextLine line = layout.createLine(); line.isValid() && int(lines.size()) < MOST_FACT_LINES;
         line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += lineHeight;
        lines.push_back(line);
    }
    layout.endLayout();
    if (lines.empty())
        return lineHeight;
    const QTextLine& last = lines.back();
    // Text remains when the last kept line ends before the value does.
    const bool cut = last.textStart() + last.textLength() < value.size();
    for (std::size_t i = 0; i + (cut ? 1 : 0) < lines.size(); ++i)
        lines[i].draw(&painter, QPointF(x, y));
    if (cut) {
        // The rest of the value in one line, ending in an ellipsis.
        const QFontMetricsF metrics(painter.font(), painter.device());
        // Starts at the held-back line's first character and takes in everything after it, so the
        // elision has too much text for the width and adds the ellipsis.
        const QString rest = metrics.elidedText(value.mid(last.textStart()), Qt::ElideRight, width);
        QTextLayout tail(rest, painter.font(), painter.device());
        tail.setTextOption(option);
        tail.beginLayout();
        QTextLine line = tail.createLine();
        line.setLineWidth(width);
        // Takes the held-back line's place, so the returned height holds for both cases.
        line.setPosition(last.position());
        tail.endLayout();
        tail.draw(&painter, QPointF(x, y));
    }
    return height;
}

} // namespace

double drawFacts(QPainter& painter, double x, double y, double width, const Facts& facts)
{
    painter.setFont(sansSerifFont(TEXT_POINTS));
    const QFontMetricsF metrics(painter.font());
    // The widest caption sets where the values start, so they line up in one column.
    double captionWidth = 0;
    for (const auto& fact : facts)
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(fact.first + QStringLiteral(": ")));
    const double valueX = x + captionWidth + 4;
    for (const auto& [caption, value] : facts) {
        painter.drawText(QPointF(x, y + metrics.ascent()), caption + QStringLiteral(":"));
        // At least one point of width is left for the value even when the captions fill the whole
        // line. The next fact starts 2 points below the value's last line.
        y +=
            drawWrappedValue(painter, valueX, y, std::max(1.0, x + width - valueX), metrics.height(), value) +
            2;
    }
    return y;
}

double drawBanner(QPainter& painter, double x, double y, double width, const QColor& colour,
                  const QString& words)
{
    constexpr double ONE_LINE_HEIGHT = 22;
    constexpr int MOST_LINES = 3;
    painter.setFont(sansSerifFont(11, true));
    const QFontMetricsF metrics = painter.fontMetrics();
    // Measured at the width the words are drawn in, 8 points in from each side, and with a height
    // too large to limit the wrapping.
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width - 16, 1e6), Qt::TextWordWrap, words);
    // With a line spacing of 13, two lines give 26 + 8 = 34 points, and three or more stop at 39 +
    // 8 = 47.
    const double height =
        std::max(ONE_LINE_HEIGHT, std::min(wrapped.height(), MOST_LINES * metrics.lineSpacing()) + 8);
    painter.fillRect(QRectF(x, y, width, height), colour);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x + 8, y, width - 16, height),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, words);
    // Later text would otherwise be white on the white page.
    painter.setPen(Qt::black);
    return y + height;
}

double drawPageTitle(QPainter& painter, double y, double width, const QString& title)
{
    painter.setFont(sansSerifFont(12, true));
    painter.drawText(
        QRectF(MARGIN, y, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(painter.font(), painter.device()).elidedText(title, Qt::ElideRight, width));
    // The title's 18 points and a gap of 4.
    return y + 22;
}

} // namespace kv::certificate
