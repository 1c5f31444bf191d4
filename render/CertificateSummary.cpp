#include "render/CertificateSummary.h"

#include "render/Fonts.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace kv::certificate {

namespace {

// The summary table's columns past a job's label.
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

// `widths`, `total` wide, narrowed alike to `width`, save that a column keeps room for its widest
// word (`least`) and the others narrow the more.
void narrowColumns(ColumnWidths& widths, const ColumnWidths& least, double total, double width)
{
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
}

// A row is one line high: the table is set smaller until each cell fits on one line in `width`, the
// spare width shared out. At the smallest type, a table still too wide is narrowed (narrowColumns):
// a label or a device number never breaks.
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
    if (total <= width) {
        for (double& w : layout.widths)
            w += (width - total) / double(layout.widths.size());
    } else {
        narrowColumns(layout.widths, least, total, width);
    }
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

// Starts a page when `height` more does not fit below `y` on this one.
void makeRoom(PageWriter& pages, double& y, double height)
{
    if (y + height > pages.bodyBottom()) {
        pages.startPage();
        y = pages.bodyTop();
    }
}

// The first page's title, the overall result, the counts and the facts; gives the y below them.
double drawHead(const SummaryPages& summary, PageWriter& pages)
{
    QPainter& painter = pages.painter();
    const double width = pages.width();
    pages.startPage();
    const double belowTitle =
        drawPageTitle(painter, pages.bodyTop(), width, loadText("STR_SUMMARY", summary.language));
    double y = drawBanner(painter, MARGIN, belowTitle, width, verdictColour(summary.overall.verdict),
                          summary.overall.words) +
               6;
    painter.setFont(sansSerifFont(TEXT_POINTS, true));
    // A job's counts may take two lines.
    const QRectF countsArea = QFontMetricsF(painter.font(), painter.device())
                                  .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, summary.counts);
    const double countsHeight = std::max(14.0, countsArea.height());
    painter.drawText(QRectF(MARGIN, y, width, countsHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, summary.counts);
    return drawFacts(painter, MARGIN, y + countsHeight + 4, width, summary.facts) + 8;
}

// The table from `y`, its titles again on each page; gives the y below it.
double drawTable(const SummaryPages& summary, PageWriter& pages, double y)
{
    QPainter& painter = pages.painter();
    const double width = pages.width();
    const TableLayout layout = tableLayout(summary.titles, summary.table, width, painter.device());
    const auto titleRow = [&] {
        painter.setFont(sansSerifFont(layout.points, true));
        painter.fillRect(QRectF(MARGIN, y, width, 2 * ROW_HEIGHT), QColor(225, 225, 225));
        drawTableRow(painter, y, 2 * ROW_HEIGHT, summary.columns, layout.widths, summary.titles, Qt::black);
        y += 2 * ROW_HEIGHT;
        painter.setFont(sansSerifFont(layout.points));
    };
    titleRow();
    for (std::size_t r = 0; r < summary.table.size(); ++r) {
        if (y + ROW_HEIGHT > pages.bodyBottom()) {
            pages.startPage();
            y = pages.bodyTop();
            titleRow();
        }
        if (r % 2 == 1)
            painter.fillRect(QRectF(MARGIN, y, width, ROW_HEIGHT), QColor(245, 245, 245));
        drawTableRow(painter, y, ROW_HEIGHT, summary.columns, layout.widths, summary.table[r],
                     verdictColour(summary.verdicts[r]));
        y += ROW_HEIGHT;
    }
    return y;
}

// Each source file's SHA-256 from `y`, by which the reports can be checked against the files; gives
// the y below them.
double drawFileHashes(const SummaryPages& summary, PageWriter& pages, double y)
{
    QPainter& painter = pages.painter();
    const double width = pages.width();
    painter.setFont(sansSerifFont(TEXT_POINTS));
    const double line = QFontMetricsF(painter.font()).height() + 2;
    y += 10;
    makeRoom(pages, y, 2 * line);
    painter.setFont(sansSerifFont(TEXT_POINTS, true));
    painter.drawText(QPointF(MARGIN, y + QFontMetricsF(painter.font()).ascent()),
                     loadText("STR_CERT_FILEHASHES", summary.language));
    y += line;
    for (const auto& [name, hash] : summary.files) {
        makeRoom(pages, y, line);
        painter.setFont(sansSerifFont(TEXT_POINTS));
        const QFontMetricsF metrics(painter.font());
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
                         metrics.elidedText(name, Qt::ElideMiddle, nameWidth));
        painter.setFont(digits);
        painter.drawText(QRectF(MARGIN + width - hashWidth, y, hashWidth, line),
                         Qt::AlignLeft | Qt::AlignVCenter, hash);
        y += line;
    }
    return y;
}

// The signature block from `y`: who tested, who checked, the date and their signatures.
void drawSignatures(const SummaryPages& summary, PageWriter& pages, double y)
{
    QPainter& painter = pages.painter();
    y += 14;
    makeRoom(pages, y, SIGNATURE_HEIGHT);
    painter.setFont(sansSerifFont(TEXT_POINTS));
    painter.setPen(QPen(Qt::black, 0.5));
    const char* const captions[] = {"STR_CERT_TESTEDBY", "STR_CERT_CHECKEDBY"};
    const double column = pages.width() / 2;
    for (int c = 0; c < 2; ++c) {
        const double x = MARGIN + c * column;
        double rowY = y;
        for (const QString& caption :
             {loadText(captions[c], summary.language), loadText("STR_CERT_DATE", summary.language),
              loadText("STR_CERT_SIGNATURE", summary.language)}) {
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

} // namespace

void SummaryPages::draw(PageWriter& pages) const
{
    double y = drawHead(*this, pages);
    y = drawTable(*this, pages, y);
    y = drawFileHashes(*this, pages, y);
    drawSignatures(*this, pages, y);
}

SummaryPages summaryPagesOf(const CertificateContents& contents, Facts facts, const CertificateSetup& setup,
                            const SummaryPhrases& phrases)
{
    const Language language = setup.language;
    SummaryPages summary;
    summary.facts = std::move(facts);
    // The whole job passes as its weakest cable: "PASS*" while any matched by the tester's rule only.
    summary.overall.verdict = !contents.passed                          ? ReportVerdict::NotMatched
                              : contents.counts.matchedByTesterRule > 0 ? ReportVerdict::MatchedByTesterRule
                                                                        : ReportVerdict::Matched;
    summary.overall.words = loadText("STR_CERT_OVERALL", language) + QStringLiteral(": ") +
                            passText(summary.overall.verdict, language);
    summary.counts = text(countsLine(contents.counts, phrases));
    summary.language = language;
    // A job's label comes first.
    if (contents.job)
        summary.columns.push_back(SummaryColumn::Label);
    summary.columns.insert(summary.columns.end(), COLUMNS.begin(), COLUMNS.end());
    for (const SummaryColumn column : summary.columns)
        summary.titles.push_back(text(
            column == SummaryColumn::Label ? phrases.labelTitle : phrases.columnTitles[std::size_t(column)]));
    for (const SummaryRow& row : contents.summaryRows()) {
        Cells& cells = summary.table.emplace_back();
        for (const SummaryColumn column : summary.columns)
            cells.push_back(column == SummaryColumn::Verdict && row.verdict != ReportVerdict::Error &&
                                    !row.jobLabel.superseded
                                ? passText(row.verdict, language)
                                : text(summaryCell(row, column, phrases, setup.decimalSeparator)));
        summary.verdicts.push_back(row.verdict);
    }
    for (const CertificateFile& file : contents.files)
        summary.files.emplace_back(text(file.name), digestText(file.sha256, language));
    return summary;
}

} // namespace kv::certificate
