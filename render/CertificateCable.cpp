#include "render/CertificateCable.h"

#include "model/TestTime.h"
#include "present/DataText.h"
#include "render/Fonts.h"

#include <QFontMetricsF>
#include <QStringList>

namespace kv::certificate {

namespace {

// A cable's facts: a labelled report's test time first, its file, report and device, the
// evaluation's facts, the remarks on readings out of the tester's range and its fingerprint.
Facts cableFacts(const CertificateReport& report, const CablePageWords& words, Language language)
{
    const SummaryRow& row = report.row;
    Facts facts;
    if (!row.jobLabel.label.empty()) {
        std::string tested = shownTestTime(row.jobLabel.tested);
        if (row.jobLabel.superseded)
            tested += ", " + words.texts.summary.superseded;
        facts = {{loadText("STR_JOB_TESTED", language), text(tested)}};
    }
    facts.insert(facts.end(), {{loadText("STR_SUMMARY_COL_FILE", language), text(row.fileText)},
                               {loadText("STR_REPORT", language), text(row.reportText)},
                               {loadText("STR_SUMMARY_COL_DEVICE", language), text(row.deviceNumber)}});
    facts.insert(facts.end(), words.evaluationFacts.begin(), words.evaluationFacts.end());
    // Readings the tester marks out of its range, which the figures show only as ">1000".
    if (const std::string remarks = remarksOf(row, words.texts.summary.resistanceOver); !remarks.empty())
        facts.emplace_back(loadText("STR_CERT_REMARKS", language), text(remarks));
    facts.emplace_back(loadText("STR_CERT_FINGERPRINT", language), digestText(report.fingerprint, language));
    return facts;
}

// The verdict banner from `y`, then what decided it: the wire map's faults, the checks passed and
// the worst margins of NEXT and attenuation. Gives the y below them.
double drawVerdict(QPainter& painter, double width, double y, const SummaryRow& row,
                   const std::string& standardName, const InterfaceTexts& texts,
                   const CertificateSetup& setup)
{
    const bool matched = isMatched(row.verdict);
    QString banner = passText(row.verdict, setup.language) + QStringLiteral(" — ") +
                     text(matched ? texts.dataText.cableMatched : texts.dataText.cableNotMatched) +
                     QStringLiteral(" ") + text(standardName);
    if (!row.wireFaults.empty())
        banner += QStringLiteral(": ") + text(wireFaultsText(row.wireFaults, texts.summary));
    y = drawBanner(painter, MARGIN, y, width, verdictColour(row.verdict), banner) + 3;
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
    return y + 6;
}

// The data text's figures from `y` as a table: each line's caption, then its cells in columns. Gives
// the y below them.
double drawFigures(QPainter& painter, double y, const CertificateReport& report, const Evaluation& evaluation,
                   const InterfaceTexts& texts, const CertificateSetup& setup)
{
    const MeasurementRecord& record = *report.record;
    const std::vector<std::string> dataLines =
        buildDataText(&record, shownFlags(record, evaluation), report.row.fileText, report.row.reportText,
                      evaluation.standard->name, texts.dataText, setup.decimalSeparator);
    const QFontMetricsF metrics(painter.font());
    for (std::size_t l = 2; l < dataLines.size(); ++l) { // past the heading and the device line
        QStringList cells = text(dataLines[l]).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (cells.isEmpty())
            continue;
        painter.drawText(QPointF(MARGIN, y + metrics.ascent()), cells.takeFirst());
        for (int c = 0; c < cells.size(); ++c)
            painter.drawText(QPointF(MARGIN + 170 + c * 40, y + metrics.ascent()), cells[c]);
        y += metrics.height() + 1.5;
    }
    return y + 6;
}

} // namespace

void drawCablePage(PageWriter& pages, const CertificateReport& report, const CertificateContents& contents,
                   const CablePageWords& words, const CertificateSetup& setup)
{
    QPainter& painter = pages.painter();
    const double width = pages.width();
    const Evaluation& evaluation = contents.evaluation;
    pages.startPage();
    // A labelled report's page is titled by its label, as the cable is marked on the wall.
    double top = pages.bodyTop();
    if (!report.row.jobLabel.label.empty())
        top = drawPageTitle(painter, top, width, text(report.row.jobLabel.label));
    double y = drawFacts(painter, MARGIN, top, width, cableFacts(report, words, setup.language)) + 4;
    y = drawVerdict(painter, width, y, report.row, evaluation.standard->name, words.texts, setup);
    y = drawFigures(painter, y, report, evaluation, words.texts, setup);

    // The four plots, two by two.
    const double plotWidth = width / 2;
    const double plotHeight = (pages.bodyBottom() - y) / 2;
    for (std::size_t k = 0; k < PICTURE_KINDS.size(); ++k) {
        const QRectF area(MARGIN + double(k % 2) * plotWidth, y + double(k / 2) * plotHeight, plotWidth - 6,
                          plotHeight - 6);
        drawDetailedPlot(painter, area, PICTURE_KINDS[k], *report.record, *evaluation.standard,
                         report.row.margins, report.row.wireFaults, words.plotTexts, setup.decimalSeparator);
    }
}

} // namespace kv::certificate
