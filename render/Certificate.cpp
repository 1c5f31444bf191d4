#include "render/Certificate.h"

#include "model/Margins.h"
#include "model/TestTime.h"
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
#include <QPicture>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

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
constexpr double LEAST_TABLE_POINTS = 5; // a table too wide for the page is set smaller, down to this
constexpr double SIGNATURE_HEIGHT = 96;

const QColor MATCHED_COLOUR(0, 140, 60);
const QColor NOT_MATCHED_COLOUR(200, 0, 0);

// The summary table's columns and their shares of the page's width.
constexpr std::array<SummaryColumn, SUMMARY_COLUMN_COUNT> COLUMNS = {SummaryColumn::File,
                                                                     SummaryColumn::Number,
                                                                     SummaryColumn::Device,
                                                                     SummaryColumn::WireMap,
                                                                     SummaryColumn::ShortestLength,
                                                                     SummaryColumn::LongestLength,
                                                                     SummaryColumn::NextMargin,
                                                                     SummaryColumn::NextChecks,
                                                                     SummaryColumn::AttenuationMargin,
                                                                     SummaryColumn::AttenuationChecks,
                                                                     SummaryColumn::Verdict};
using ColumnWidths = std::vector<double>;

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// "PASS" or "FAIL" in the certificate's language.
QString passText(bool passed, Language language)
{
    return loadText(passed ? "STR_CERT_PASS" : "STR_CERT_FAIL", language);
}

// What every page needs: the painter, the page's size, the words and the page count. While counting,
// pages are only counted and the painter draws into a picture that is thrown away.
class PageWriter
{
public:
    PageWriter(QPdfWriter* writer, QPainter& painter, const CertificateSetup& setup, QSizeF size,
               int pageCount)
        : m_writer(writer), m_painter(painter), m_setup(setup), m_pageCount(pageCount), m_size(size),
          m_logo(setup.contractorLogo.isNull() ? printedLogo() : setup.contractorLogo)
    {
    }

    QPainter& painter() { return m_painter; }
    int page() const { return m_page; }
    double width() const { return m_size.width() - 2 * MARGIN; }
    // The body between header and footer.
    double bodyTop() const { return MARGIN + HEADER_HEIGHT; }
    double bodyBottom() const { return m_size.height() - MARGIN - FOOTER_HEIGHT; }

    // Starts the next page with its header (logo, contractor and title) and footer.
    void startPage()
    {
        if (m_page > 0 && m_writer)
            m_writer->newPage();
        ++m_page;
        const double logoHeight = 28;
        const double logoWidth =
            m_logo.isNull() ? 0 : std::min(width() / 3, logoHeight * m_logo.width() / m_logo.height());
        m_painter.drawImage(QRectF(MARGIN, MARGIN, logoWidth, logoHeight), m_logo);
        m_painter.setPen(Qt::black);
        const QRectF beside(MARGIN + logoWidth + 12, MARGIN, width() - logoWidth - 12, logoHeight);
        m_painter.setFont(sansSerifFont(11, true));
        m_painter.drawText(beside, Qt::AlignLeft | Qt::AlignVCenter, m_setup.contractorName);
        m_painter.setFont(sansSerifFont(14, true));
        m_painter.drawText(beside, Qt::AlignRight | Qt::AlignVCenter,
                           loadText("STR_CERT_TITLE", m_setup.language));
        m_painter.setPen(QPen(QColor(150, 150, 150), 0.5));
        m_painter.drawLine(QPointF(MARGIN, MARGIN + logoHeight + 4),
                           QPointF(MARGIN + width(), MARGIN + logoHeight + 4));

        m_painter.setPen(Qt::black);
        m_painter.setFont(sansSerifFont(TEXT_POINTS));
        const QRectF footer(MARGIN, bodyBottom() + 4, width(), FOOTER_HEIGHT - 4);
        m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                           printedText(m_setup.date, m_setup.language));
        if (m_pageCount > 0)
            m_painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                               pageNumberText(m_page, m_pageCount, m_setup.language));
    }

private:
    QPdfWriter* m_writer; // none while counting
    QPainter& m_painter;
    const CertificateSetup& m_setup;
    int m_pageCount;
    QSizeF m_size;
    QImage m_logo;
    int m_page = 0;
};

using Facts = std::vector<std::pair<QString, QString>>;

// "Caption: value" lines, one below the other from `y`; gives the y below them.
double drawFacts(QPainter& painter, double x, double y, const Facts& facts)
{
    painter.setFont(sansSerifFont(TEXT_POINTS));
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

// A coloured band with white words: the verdict of a cable or of the whole job. Words too long for
// one line (a Russian verdict with its faults) wrap onto a second and a third rather than being cut.
// Gives the y below it.
double drawBanner(QPainter& painter, double x, double y, double width, bool passed, const QString& words)
{
    constexpr double ONE_LINE_HEIGHT = 22;
    constexpr int MOST_LINES = 3;
    painter.setFont(sansSerifFont(11, true));
    const QFontMetricsF metrics = painter.fontMetrics();
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width - 16, 1e6), Qt::TextWordWrap, words);
    const double height =
        std::max(ONE_LINE_HEIGHT, std::min(wrapped.height(), MOST_LINES * metrics.lineSpacing()) + 8);
    painter.fillRect(QRectF(x, y, width, height), passed ? MATCHED_COLOUR : NOT_MATCHED_COLOUR);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x + 8, y, width - 16, height),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, words);
    painter.setPen(Qt::black);
    return y + height;
}

// A page's title at `y` in the body, cut short to `width`; where the body goes on below it.
double drawPageTitle(QPainter& painter, double y, double width, const QString& title)
{
    painter.setFont(sansSerifFont(12, true));
    painter.drawText(
        QRectF(MARGIN, y, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(painter.font(), painter.device()).elidedText(title, Qt::ElideRight, width));
    return y + 22;
}

using Cells = std::vector<QString>;

// The summary table's type size and its columns' widths.
struct TableLayout
{
    double points = TABLE_POINTS;
    ColumnWidths widths;
};

// Each column as wide as its widest cell on `device` in type of `points`, the titles wrapping at their
// blanks; and as wide as its widest word in `least`.
ColumnWidths cellWidths(const Cells& titles, const std::vector<Cells>& rows, double points,
                        QPaintDevice* device, ColumnWidths& least)
{
    // Measured as the page draws them: the screen's resolution would make every word wider.
    const QFontMetricsF cell(sansSerifFont(points), device);
    const QFontMetricsF title(sansSerifFont(points, true), device);
    ColumnWidths widths(titles.size());
    least.assign(titles.size(), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        for (const QString& word : titles[c].split(QLatin1Char(' ')))
            least[c] = std::max(least[c], title.horizontalAdvance(word));
        widths[c] = least[c];
        for (const Cells& row : rows) {
            widths[c] = std::max(widths[c], cell.horizontalAdvance(row[c]));
            for (const QString& word : row[c].split(QLatin1Char(' ')))
                least[c] = std::max(least[c], cell.horizontalAdvance(word));
        }
        widths[c] += 6;
        least[c] += 6;
    }
    return widths;
}

// A row is one line high: the table is set smaller until each cell fits on one line in `width`, the
// spare width shared out. At the smallest type, a table still too wide is narrowed alike, save that a
// column keeps room for its widest word (a label or a device number never breaks) and the others
// narrow the more.
TableLayout tableLayout(const Cells& titles, const std::vector<Cells>& rows, double width,
                        QPaintDevice* device)
{
    TableLayout layout;
    ColumnWidths least;
    double total = 0;
    const double padding = 6 * double(titles.size());
    for (int tries = 0; tries < 4; ++tries) {
        layout.widths = cellWidths(titles, rows, layout.points, device, least);
        total = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
        if (total <= width || layout.points <= LEAST_TABLE_POINTS)
            break;
        // The text's width follows its size; the padding stays.
        layout.points = std::max(LEAST_TABLE_POINTS,
                                 std::floor(layout.points * (width - padding) / (total - padding) * 10) / 10);
    }
    ColumnWidths& widths = layout.widths;
    if (total <= width) {
        for (double& w : widths)
            w += (width - total) / double(widths.size());
        return layout;
    }
    std::vector<bool> kept(widths.size(), false);
    double scale = width / total;
    for (bool more = true; more;) {
        double fixed = 0;
        double free = 0;
        for (std::size_t c = 0; c < widths.size(); ++c)
            (kept[c] ? fixed : free) += kept[c] ? least[c] : widths[c];
        if (fixed >= width || free <= 0) {
            scale = width / total;
            kept.assign(widths.size(), false);
            break;
        }
        scale = (width - fixed) / free;
        more = false;
        for (std::size_t c = 0; c < widths.size(); ++c)
            if (!kept[c] && widths[c] * scale < least[c])
                kept[c] = more = true;
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = kept[c] ? least[c] : widths[c] * scale;
    return layout;
}

void drawTableRow(QPainter& painter, double top, double height, const std::vector<SummaryColumn>& columns,
                  const ColumnWidths& widths, const Cells& cells, const QColor& verdictColour)
{
    double x = MARGIN;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const double w = widths[c];
        if (columns[c] == SummaryColumn::Verdict)
            painter.setPen(verdictColour);
        painter.drawText(QRectF(x + 2, top, w - 4, height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells[c]);
        painter.setPen(Qt::black);
        x += w;
    }
}

// The summary pages: the job's facts and overall result above the table, continued over pages as
// needed, then the source files' SHA-256 and the signature block.
struct SummaryPages
{
    const Facts& facts;
    const QString& overall;
    bool passed;
    const QString& counts;
    const std::vector<SummaryColumn>& columns;
    const Cells& titles;
    const std::vector<Cells>& table;
    const std::vector<SummaryRow>& rows;
    const std::vector<CertificateFile>& files;
    Language language;

    void draw(PageWriter& pages) const
    {
        QPainter& painter = pages.painter();
        const double width = pages.width();
        const TableLayout layout = tableLayout(titles, table, width, painter.device());
        const ColumnWidths& widths = layout.widths;
        pages.startPage();
        const double belowTitle =
            drawPageTitle(painter, pages.bodyTop(), width, loadText("STR_SUMMARY", language));
        double y = drawBanner(painter, MARGIN, belowTitle, width, passed, overall) + 6;
        painter.setFont(sansSerifFont(TEXT_POINTS, true));
        // A job's counts may take two lines.
        const QRectF countsArea = QFontMetricsF(painter.font(), painter.device())
                                      .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, counts);
        const double countsHeight = std::max(14.0, countsArea.height());
        painter.drawText(QRectF(MARGIN, y, width, countsHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, counts);
        y = drawFacts(painter, MARGIN, y + countsHeight + 4, facts) + 8;

        // The table, its titles again on each page.
        const auto titleRow = [&] {
            painter.setFont(sansSerifFont(layout.points, true));
            painter.fillRect(QRectF(MARGIN, y, width, 2 * ROW_HEIGHT), QColor(225, 225, 225));
            drawTableRow(painter, y, 2 * ROW_HEIGHT, columns, widths, titles, Qt::black);
            y += 2 * ROW_HEIGHT;
            painter.setFont(sansSerifFont(layout.points));
        };
        titleRow();
        for (std::size_t r = 0; r < table.size(); ++r) {
            if (y + ROW_HEIGHT > pages.bodyBottom()) {
                pages.startPage();
                y = pages.bodyTop();
                titleRow();
            }
            if (r % 2 == 1)
                painter.fillRect(QRectF(MARGIN, y, width, ROW_HEIGHT), QColor(245, 245, 245));
            drawTableRow(painter, y, ROW_HEIGHT, columns, widths, table[r],
                         rows[r].verdict == ReportVerdict::Matched ? MATCHED_COLOUR : NOT_MATCHED_COLOUR);
            y += ROW_HEIGHT;
        }

        // Each source file's SHA-256, by which the reports can be checked against the files.
        painter.setFont(sansSerifFont(TEXT_POINTS));
        const double line = QFontMetricsF(painter.font()).height() + 2;
        const auto room = [&](double height) {
            if (y + height > pages.bodyBottom()) {
                pages.startPage();
                y = pages.bodyTop();
            }
        };
        y += 10;
        room(2 * line);
        painter.setFont(sansSerifFont(TEXT_POINTS, true));
        painter.drawText(QPointF(MARGIN, y + QFontMetricsF(painter.font()).ascent()),
                         loadText("STR_CERT_FILEHASHES", language));
        y += line;
        for (const CertificateFile& file : files) {
            room(line);
            painter.setFont(sansSerifFont(TEXT_POINTS));
            const QFontMetricsF metrics(painter.font());
            const QString hash = file.sha256.empty() ? QStringLiteral("—") : text(file.sha256);
            // A digest in even digits; the words saying why there is none in the text's own font.
            static const QRegularExpression digest(QStringLiteral("^[0-9a-f]+$"));
            QFont digits(QStringLiteral("Monospace"));
            digits.setStyleHint(QFont::TypeWriter);
            digits.setStyleStrategy(QFont::PreferNoShaping);
            digits.setPointSizeF(TABLE_POINTS);
            if (!digest.match(hash).hasMatch())
                digits = painter.font();
            const double hashWidth = QFontMetricsF(digits, painter.device()).horizontalAdvance(hash) + 4;
            const double nameWidth = std::max(40.0, width - hashWidth - 8);
            painter.drawText(QRectF(MARGIN, y, nameWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text(file.name), Qt::ElideMiddle, nameWidth));
            painter.setFont(digits);
            painter.drawText(QRectF(MARGIN + width - hashWidth, y, hashWidth, line),
                             Qt::AlignLeft | Qt::AlignVCenter, hash);
            y += line;
        }

        // The signature block: who tested, who checked, the date and their signatures.
        y += 14;
        room(SIGNATURE_HEIGHT);
        painter.setFont(sansSerifFont(TEXT_POINTS));
        painter.setPen(QPen(Qt::black, 0.5));
        const char* const captions[] = {"STR_CERT_TESTEDBY", "STR_CERT_CHECKEDBY"};
        const double column = width / 2;
        for (int c = 0; c < 2; ++c) {
            const double x = MARGIN + c * column;
            double rowY = y;
            for (const QString& caption :
                 {loadText(captions[c], language), loadText("STR_CERT_DATE", language),
                  loadText("STR_CERT_SIGNATURE", language)}) {
                const QString captioned = caption + QStringLiteral(":");
                painter.drawText(QPointF(x, rowY + 18), captioned);
                // The line starts past a caption longer than its place ("Испытания провёл:").
                const double start = std::max(
                    80.0, QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(captioned) + 6);
                painter.drawLine(QPointF(x + start, rowY + 20), QPointF(x + column - 20, rowY + 20));
                rowY += 30;
            }
        }
    }
};

// One cable's page: its facts, its verdict with what decided it, the data text's figures and the plots.
void drawCablePage(PageWriter& pages, const ShownReport& report, const SummaryRow& row, const Facts& jobFacts,
                   const InterfaceTexts& texts, const DetailedPlotTexts& plotTexts,
                   const CertificateSetup& setup)
{
    QPainter& painter = pages.painter();
    const double width = pages.width();
    const Language language = setup.language;
    const std::string& standardName = setup.evaluation.standard->name;
    pages.startPage();
    // A labelled report's page is titled by its label, as the cable is marked on the wall; its test
    // time comes first among its facts.
    double top = pages.bodyTop();
    Facts facts;
    if (!report.jobLabel.label.empty()) {
        top = drawPageTitle(painter, top, width, text(report.jobLabel.label));
        std::string tested = shownTestTime(report.jobLabel.tested);
        if (report.jobLabel.superseded)
            tested += ", " + texts.summary.superseded;
        facts = {{loadText("STR_JOB_TESTED", language), text(tested)}};
    }
    facts.insert(facts.end(), {{loadText("STR_SUMMARY_COL_FILE", language), text(report.fileText)},
                               {loadText("STR_REPORT", language), text(report.reportText)},
                               {loadText("STR_SUMMARY_COL_DEVICE", language), text(row.deviceNumber)}});
    facts.insert(facts.end(), jobFacts.begin(), jobFacts.end());
    facts.emplace_back(loadText("STR_CERT_FINGERPRINT", language),
                       report.fingerprint.empty() ? QStringLiteral("—") : text(report.fingerprint));
    double y = drawFacts(painter, MARGIN, top, facts) + 4;

    // The verdict banner, then what decided it: the wire map's faults, the checks passed and the
    // worst margins of NEXT and attenuation.
    const bool matched = row.verdict == ReportVerdict::Matched;
    QString banner = passText(matched, language) + QStringLiteral(" — ") +
                     text(matched ? texts.dataText.cableMatched : texts.dataText.cableNotMatched) +
                     QStringLiteral(" ") + text(standardName);
    if (!row.wireFaults.empty())
        banner += QStringLiteral(": ") + text(wireFaultsText(row.wireFaults, texts.summary));
    y = drawBanner(painter, MARGIN, y, width, matched, banner) + 3;
    QStringList lines =
        text(verdictToolTip(row, standardName, texts.dataText, texts.summary, setup.decimalSeparator))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst(); // the cable line, which the banner says
    painter.setFont(sansSerifFont(TEXT_POINTS));
    const QFontMetricsF metrics(painter.font());
    for (const QString& line : lines) {
        painter.drawText(QPointF(MARGIN + 8, y + metrics.ascent()), line);
        y += metrics.height() + 1;
    }
    y += 6;

    // The data text's figures as a table: each line's caption, then its cells in columns.
    const std::vector<std::string> dataLines =
        buildDataText(report.record, shownFlags(*report.record, setup.evaluation), report.fileText,
                      report.reportText, standardName, texts.dataText, setup.decimalSeparator);
    for (std::size_t l = 2; l < dataLines.size(); ++l) { // past the heading and the device line
        QStringList cells = text(dataLines[l]).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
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
        const QRectF area(MARGIN + double(k % 2) * plotWidth, y + double(k / 2) * plotHeight, plotWidth - 6,
                          plotHeight - 6);
        drawDetailedPlot(painter, area, PICTURE_KINDS[k], *report.record, *setup.evaluation.standard,
                         row.margins, row.wireFaults, plotTexts, setup.decimalSeparator);
    }
}

} // namespace

QByteArray certificatePdf(const std::vector<ShownReport>& allReports,
                          const std::vector<CertificateFile>& files, const CertificateSetup& setup,
                          const CertificateProgress& progress)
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

    std::vector<SummaryRow> rows;
    rows.reserve(reports.size());
    int cables = 0;
    for (const ShownReport& report : reports) {
        if (report.record) {
            evaluateRecord(*report.record, setup.evaluation);
            ++cables;
        }
        rows.push_back(summaryRowOf(report, setup.evaluation));
    }
    const std::vector<SummaryRow> notTested = notTestedRows(setup.notTested);
    rows.insert(rows.end(), notTested.begin(), notTested.end());

    // The job's facts, on the first page and on every cable's.
    const Facts jobFacts = {
        {loadText("STR_CERT_STANDARD", language),
         text(setup.evaluation.standard->name) + QStringLiteral(", ") +
             loadText(setup.evaluation.pairs4 ? "MENU_4PAIR" : "MENU_2PAIR", language)},
        {loadText("STR_CERT_RULE", language), text(ruleName(setup.evaluation.rule, phrases))},
        {loadText("STR_CERT_MARGINS", language),
         text(marginRangeText(*setup.evaluation.standard, phrases, setup.decimalSeparator))},
        {loadText("STR_CERT_DATE", language), shortDateTimeText(setup.date, language)},
    };
    QStringList fileNames;
    for (const CertificateFile& file : files)
        fileNames << text(file.name);
    // A job's details come first.
    Facts summaryFacts;
    if (setup.job) {
        const JobDetails& d = *setup.job;
        for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"STR_JOB_NAME", &d.name},
                                         {"STR_JOB_CUSTOMER", &d.customer},
                                         {"STR_JOB_SITE", &d.site},
                                         {"STR_JOB_CONTRACTOR", &d.contractor},
                                         {"STR_JOB_OPERATOR", &d.operatorName},
                                         {"STR_JOB_TESTERMODEL", &d.testerModel},
                                         {"STR_JOB_TESTERSERIAL", &d.testerSerial},
                                         {"STR_JOB_CALIBRATED", &d.calibrated}})
            if (!value->empty())
                summaryFacts.emplace_back(loadText(key, language), text(*value));
    }
    summaryFacts.emplace_back(loadText("STR_CERT_FILES", language), fileNames.join(QStringLiteral(", ")));
    summaryFacts.insert(summaryFacts.end(), jobFacts.begin(), jobFacts.end());

    // The overall result: a pass only when every report was read and every cable matched.
    const SummaryCounts counts = countsOf(rows);
    const bool passed = counts.cables > 0 && counts.notMatched == 0 && counts.errors == 0;
    const QString overall =
        loadText("STR_CERT_OVERALL", language) + QStringLiteral(": ") + passText(passed, language);
    // A job's label comes first.
    std::vector<SummaryColumn> columns;
    if (setup.job)
        columns.push_back(SummaryColumn::Label);
    columns.insert(columns.end(), COLUMNS.begin(), COLUMNS.end());
    Cells titles;
    for (const SummaryColumn column : columns)
        titles.push_back(text(column == SummaryColumn::Label ? phrases.labelTitle
                                                             : phrases.columnTitles[std::size_t(column)]));
    std::vector<Cells> table(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const SummaryColumn column : columns)
            table[r].push_back(column == SummaryColumn::Verdict && rows[r].verdict != ReportVerdict::Error &&
                                       !rows[r].jobLabel.superseded
                                   ? passText(rows[r].verdict == ReportVerdict::Matched, language)
                                   : text(summaryCell(rows[r], column, phrases, setup.decimalSeparator)));
    const SummaryPages summary{summaryFacts, overall, passed, text(countsLine(counts, phrases)),
                               columns,      titles,  table,  rows,
                               files,        language};

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(POINTS_PER_INCH);
    writer.setPageSize(QPageSize(setup.paper));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(loadText("STR_CERT_TITLE", language));
    writer.setCreator(QStringLiteral("Kabview"));
    const QSizeF size = writer.pageLayout().fullRectPoints().size();

    // The summary's pages counted first, drawn into a picture thrown away, for "page 2 of 9".
    int summaryPages = 0;
    {
        QPicture scratch;
        QPainter painter(&scratch);
        PageWriter counting(nullptr, painter, setup, size, 0);
        summary.draw(counting);
        summaryPages = counting.page();
    }
    const int pageCount = summaryPages + cables;

    QPainter painter(&writer);
    PageWriter pages(&writer, painter, setup, size, pageCount);
    summary.draw(pages);
    if (progress && !progress(pages.page(), pageCount))
        return {};
    const DetailedPlotTexts plotTexts = detailedPlotTexts(language);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!reports[i].record)
            continue;
        drawCablePage(pages, reports[i], rows[i], jobFacts, texts, plotTexts, setup);
        if (progress && !progress(pages.page(), pageCount))
            return {};
    }
    painter.end();
    return bytes;
}

} // namespace kv
