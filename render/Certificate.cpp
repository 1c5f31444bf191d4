#include "render/Certificate.h"

#include "model/Margins.h"
#include "present/DataText.h"
#include "present/Summary.h"
#include "render/DetailedPlot.h"
#include "render/Fonts.h"
#include "render/PrintedLogo.h"
#include "render/ReportPage.h"
#include "texts/DateText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Everything in points (the writer works at 72 dots per inch).
constexpr int POINTS_PER_INCH = 72;
constexpr double MARGIN = 36;
constexpr double HEADER_HEIGHT = 40;
constexpr double FOOTER_HEIGHT = 16;
constexpr double ROW_HEIGHT = 11;
constexpr double TEXT_POINTS = 8;
constexpr double TABLE_POINTS = 7;

const QColor MATCHED_COLOUR(0, 140, 60);
const QColor NOT_MATCHED_COLOUR(200, 0, 0);

// The summary table's columns and their shares of the page's width.
constexpr std::array<SummaryColumn, SUMMARY_COLUMN_COUNT> COLUMNS = {
    SummaryColumn::File,           SummaryColumn::Number,
    SummaryColumn::Device,         SummaryColumn::WireMap,
    SummaryColumn::ShortestLength, SummaryColumn::LongestLength,
    SummaryColumn::NextMargin,     SummaryColumn::AttenuationMargin,
    SummaryColumn::Verdict};
using ColumnWidths = std::array<double, SUMMARY_COLUMN_COUNT>;

QFont fontOf(double points, bool bold = false)
{
    QFont font = sansSerifFont(8);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// What every page needs: the painter, the page's size, the words and the page count.
class PageWriter
{
public:
    PageWriter(QPdfWriter& writer, QPainter& painter, const CertificateSetup& setup, int pageCount)
        : m_writer(writer), m_painter(painter), m_setup(setup), m_pageCount(pageCount),
          m_size(writer.pageLayout().fullRectPoints().size())
    {
    }

    QPainter& painter() { return m_painter; }
    double width() const { return m_size.width() - 2 * MARGIN; }
    // The body between header and footer.
    double bodyTop() const { return MARGIN + HEADER_HEIGHT; }
    double bodyBottom() const { return m_size.height() - MARGIN - FOOTER_HEIGHT; }

    // Starts the next page with its header (logo and title) and footer.
    void startPage()
    {
        if (m_page > 0)
            m_writer.newPage();
        ++m_page;
        const double logoHeight = 28;
        const QImage& image = printedLogo();
        const double logoWidth = image.isNull() ? 0 : logoHeight * image.width() / image.height();
        m_painter.drawImage(QRectF(MARGIN, MARGIN, logoWidth, logoHeight), image);
        m_painter.setPen(Qt::black);
        m_painter.setFont(fontOf(14, true));
        m_painter.drawText(QRectF(MARGIN + logoWidth + 12, MARGIN, width() - logoWidth - 12, logoHeight),
                           Qt::AlignRight | Qt::AlignVCenter, loadText("STR_CERT_TITLE", m_setup.language));
        m_painter.setPen(QPen(QColor(150, 150, 150), 0.5));
        m_painter.drawLine(QPointF(MARGIN, MARGIN + logoHeight + 4),
                           QPointF(MARGIN + width(), MARGIN + logoHeight + 4));

        m_painter.setPen(Qt::black);
        m_painter.setFont(fontOf(TEXT_POINTS));
        const QRectF footer(MARGIN, bodyBottom() + 4, width(), FOOTER_HEIGHT - 4);
        m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                           printedText(m_setup.date, m_setup.language));
        m_painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                           pageNumberText(m_page, m_pageCount, m_setup.language));
    }

private:
    QPdfWriter& m_writer;
    QPainter& m_painter;
    const CertificateSetup& m_setup;
    int m_pageCount;
    QSizeF m_size;
    int m_page = 0;
};

// "Caption: value" lines, one below the other from `y`; gives the y below them.
double drawFacts(QPainter& painter, double x, double y, const std::vector<std::pair<QString, QString>>& facts)
{
    painter.setFont(fontOf(TEXT_POINTS));
    const QFontMetricsF metrics(painter.font());
    double captionWidth = 0;
    for (const auto& fact : facts)
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(fact.first + QStringLiteral(": ")));
    for (const auto& [caption, value] : facts) {
        painter.drawText(QPointF(x, y + metrics.ascent()), caption + QStringLiteral(":"));
        painter.drawText(QPointF(x + captionWidth + 4, y + metrics.ascent()), value);
        y += metrics.height() + 2;
    }
    return y;
}

struct SummaryLayout
{
    int firstPageRows;
    int rowsPerPage;
    int pages(int rows) const
    {
        if (rows <= firstPageRows)
            return 1;
        return 1 + (rows - firstPageRows + rowsPerPage - 1) / rowsPerPage;
    }
};

using Cells = std::array<QString, SUMMARY_COLUMN_COUNT>;

// Each column as wide as its widest cell, the titles wrapping; the spare width shared out, or all
// narrowed alike when the page is too narrow.
ColumnWidths columnWidths(const Cells& titles, const std::vector<Cells>& rows, double width)
{
    const QFontMetricsF cell(fontOf(TABLE_POINTS));
    const QFontMetricsF title(fontOf(TABLE_POINTS, true));
    ColumnWidths widths{};
    for (std::size_t c = 0; c < widths.size(); ++c) {
        for (const QString& word : titles[c].split(QLatin1Char(' ')))
            widths[c] = std::max(widths[c], title.horizontalAdvance(word));
        for (const Cells& row : rows)
            widths[c] = std::max(widths[c], cell.horizontalAdvance(row[c]));
        widths[c] += 6;
    }
    double total = 0;
    for (double w : widths)
        total += w;
    for (double& w : widths)
        w = total > width ? w * width / total : w + (width - total) / double(widths.size());
    return widths;
}

void drawTableRow(QPainter& painter, double top, double height, const ColumnWidths& widths,
                  const Cells& cells, const QColor& verdictColour)
{
    double x = MARGIN;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const double w = widths[c];
        if (COLUMNS[c] == SummaryColumn::Verdict)
            painter.setPen(verdictColour);
        painter.drawText(QRectF(x + 2, top, w - 4, height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells[c]);
        painter.setPen(Qt::black);
        x += w;
    }
}

} // namespace

QByteArray certificatePdf(const std::vector<ShownReport>& allReports,
                          const std::vector<CertificateFile>& files, const CertificateSetup& setup)
{
    std::vector<ShownReport> failing;
    if (setup.onlyFailing)
        for (const ShownReport& report : allReports)
            if (reportVerdictOf(report.record, setup.evaluation) == ReportVerdict::NotMatched)
                failing.push_back(report);
    const std::vector<ShownReport>& reports = setup.onlyFailing ? failing : allReports;
    const InterfaceTexts texts = interfaceTexts(setup.language);
    const SummaryPhrases& phrases = texts.summary;
    const Language language = setup.language;
    const std::string standardName = setup.evaluation.standard->name;
    const QString dateText = shortDateTimeText(setup.date, language);

    std::vector<SummaryRow> rows;
    rows.reserve(reports.size());
    int cables = 0;
    for (const ShownReport& report : reports) {
        if (report.record) {
            evaluateRecord(*report.record, setup.evaluation);
            ++cables;
        }
        rows.push_back(summaryRowOf(report.fileText, report.reportText, report.record, setup.evaluation));
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(POINTS_PER_INCH);
    writer.setPageSize(QPageSize(setup.paper));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(loadText("STR_CERT_TITLE", language));
    writer.setCreator(QStringLiteral("Kabview"));

    // The summary's first page holds the facts of the job above its table.
    QStringList fileNames;
    for (const CertificateFile& file : files)
        fileNames << text(file.name);
    const std::vector<std::pair<QString, QString>> facts = {
        {loadText("STR_CERT_FILES", language), fileNames.join(QStringLiteral(", "))},
        {loadText("STR_CERT_STANDARD", language), text(standardName)},
        {loadText("MENU_CABLETYPE", language),
         loadText(setup.evaluation.pairs4 ? "MENU_4PAIR" : "MENU_2PAIR", language)},
        {loadText("STR_CERT_DATE", language), dateText},
    };
    const QSizeF page = writer.pageLayout().fullRectPoints().size();
    const double body = page.height() - 2 * MARGIN - HEADER_HEIGHT - FOOTER_HEIGHT;
    const double factsHeight =
        double(facts.size() + 1) * (QFontMetricsF(fontOf(TEXT_POINTS)).height() + 2) + 30;
    // Less the two rows of the table's titles.
    const SummaryLayout summary{std::max(1, int((body - factsHeight) / ROW_HEIGHT) - 2),
                                std::max(1, int(body / ROW_HEIGHT) - 2)};
    const int pageCount = summary.pages(int(rows.size())) + cables;

    QPainter painter(&writer);
    PageWriter pages(writer, painter, setup, pageCount);
    const double width = pages.width();

    // The summary.
    Cells titles;
    for (std::size_t c = 0; c < COLUMNS.size(); ++c)
        titles[c] = text(phrases.columnTitles[std::size_t(COLUMNS[c])]);
    std::vector<Cells> table(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < COLUMNS.size(); ++c)
            table[r][c] = text(summaryCell(rows[r], COLUMNS[c], phrases, setup.decimalSeparator));
    const ColumnWidths widths = columnWidths(titles, table, width);
    std::size_t next = 0;
    for (int p = 0; p < summary.pages(int(rows.size())); ++p) {
        pages.startPage();
        double y = pages.bodyTop();
        int capacity = summary.rowsPerPage;
        if (p == 0) {
            painter.setFont(fontOf(12, true));
            painter.drawText(QRectF(MARGIN, y, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                             loadText("STR_SUMMARY", language));
            y = drawFacts(painter, MARGIN, y + 22, facts);
            painter.setFont(fontOf(TEXT_POINTS, true));
            painter.drawText(QRectF(MARGIN, y, width, 14), Qt::AlignLeft | Qt::AlignVCenter,
                             text(countsLine(countsOf(rows), phrases)));
            y += 20;
            capacity = summary.firstPageRows;
        }
        painter.setFont(fontOf(TABLE_POINTS, true));
        painter.fillRect(QRectF(MARGIN, y, width, 2 * ROW_HEIGHT), QColor(225, 225, 225));
        drawTableRow(painter, y, 2 * ROW_HEIGHT, widths, titles, Qt::black);
        y += 2 * ROW_HEIGHT;
        painter.setFont(fontOf(TABLE_POINTS));
        for (int r = 0; r < capacity && next < rows.size(); ++r, ++next) {
            if (r % 2 == 1)
                painter.fillRect(QRectF(MARGIN, y, width, ROW_HEIGHT), QColor(245, 245, 245));
            drawTableRow(painter, y, ROW_HEIGHT, widths, table[next],
                         rows[next].verdict == ReportVerdict::Matched ? MATCHED_COLOUR : NOT_MATCHED_COLOUR);
            y += ROW_HEIGHT;
        }
    }

    // One page per cable.
    const DetailedPlotTexts plotTexts = detailedPlotTexts(language);

    for (std::size_t i = 0; i < reports.size(); ++i) {
        const ShownReport& report = reports[i];
        if (!report.record)
            continue;
        const SummaryRow& row = rows[i];
        pages.startPage();
        double y = pages.bodyTop();
        y = drawFacts(painter, MARGIN, y,
                      {{loadText("STR_SUMMARY_COL_FILE", language), text(report.fileText)},
                       {loadText("STR_REPORT", language), text(report.reportText)},
                       {loadText("STR_SUMMARY_COL_DEVICE", language), text(row.deviceNumber)},
                       {loadText("STR_CERT_STANDARD", language),
                        text(standardName) + QStringLiteral(", ") +
                            loadText(setup.evaluation.pairs4 ? "MENU_4PAIR" : "MENU_2PAIR", language)},
                       {loadText("STR_CERT_DATE", language), dateText}});

        // The verdict banner, and below the cable line what failed.
        const bool matched = row.verdict == ReportVerdict::Matched;
        QString banner = text(matched ? texts.dataText.cableMatched : texts.dataText.cableNotMatched) +
                         QStringLiteral(" ") + text(standardName);
        QString failed;
        if (!matched) {
            QStringList lines =
                text(verdictToolTip(row, standardName, texts.dataText, phrases, setup.decimalSeparator))
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!lines.isEmpty())
                lines.removeFirst(); // the cable line, which the banner says
            failed = lines.join(QStringLiteral("; "));
        }
        const double bannerHeight = failed.isEmpty() ? 22 : 34;
        y += 4;
        painter.fillRect(QRectF(MARGIN, y, width, bannerHeight),
                         matched ? MATCHED_COLOUR : NOT_MATCHED_COLOUR);
        painter.setPen(Qt::white);
        painter.setFont(fontOf(11, true));
        painter.drawText(QRectF(MARGIN + 8, y + 3, width - 16, 16), Qt::AlignLeft | Qt::AlignVCenter, banner);
        if (!failed.isEmpty()) {
            painter.setFont(fontOf(TEXT_POINTS));
            painter.drawText(QRectF(MARGIN + 8, y + 19, width - 16, 12), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(failed, Qt::ElideRight, int(width - 16)));
        }
        painter.setPen(Qt::black);
        y += bannerHeight + 8;

        // The data text's figures as a table: each line's caption, then its cells in columns.
        painter.setFont(fontOf(TEXT_POINTS));
        const QFontMetricsF metrics(painter.font());
        const std::vector<std::string> lines =
            buildDataText(report.record, shownFlags(*report.record, setup.evaluation), report.fileText,
                          report.reportText, standardName, texts.dataText, setup.decimalSeparator);
        for (std::size_t l = 2; l < lines.size(); ++l) { // past the heading and the device line
            QStringList cells = text(lines[l]).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            if (cells.isEmpty())
                continue;
            painter.drawText(QPointF(MARGIN, y + metrics.ascent()), cells.takeFirst());
            for (int c = 0; c < cells.size(); ++c)
                painter.drawText(QPointF(MARGIN + 170 + c * 40, y + metrics.ascent()), cells[c]);
            y += metrics.height() + 1.5;
        }
        y += 6;

        // The four plots, two by two.
        const double plotWidth = width / 2;
        const double plotHeight = (pages.bodyBottom() - y) / 2;
        for (std::size_t k = 0; k < PICTURE_KINDS.size(); ++k) {
            const QRectF area(MARGIN + double(k % 2) * plotWidth, y + double(k / 2) * plotHeight,
                              plotWidth - 6, plotHeight - 6);
            drawDetailedPlot(painter, area, PICTURE_KINDS[k], *report.record, *setup.evaluation.standard,
                             row.margins, plotTexts, setup.decimalSeparator);
        }
    }
    painter.end();
    return bytes;
}

} // namespace kv
