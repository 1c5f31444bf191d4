#include "render/Presenter.h"

#include "present/DataText.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

#include <algorithm>

namespace kv {

namespace {

const QString CAPTION_PREFIX = QStringLiteral("Kabview - ");
const QString CAPTION_GAP = QStringLiteral("   ");

} // namespace

Presenter::Presenter(std::vector<ShownReport> reports, const Evaluation& evaluation,
                     const InterfaceTexts& texts, std::string decimalSeparator)
    : m_reports(std::move(reports)), m_evaluation(evaluation), m_texts(texts),
      m_decimalSeparator(std::move(decimalSeparator))
{
    for (const ShownReport& report : m_reports)
        if (report.record && !report.judged)
            evaluateRecord(*report.record, m_evaluation);
}

std::vector<std::string> Presenter::dataText() const
{
    return dataText(0, m_reports.size());
}

std::vector<std::string> Presenter::dataText(std::size_t first, std::size_t last) const
{
    std::vector<std::string> lines;
    last = std::min(last, m_reports.size());
    for (std::size_t i = first; i < last; ++i) {
        const ShownReport& report = m_reports[i];
        if (report.errorLine != 0) {
            for (std::string& line : errorDataText(report.errorLine, m_texts.dataText))
                lines.push_back(std::move(line));
            continue;
        }
        for (std::string& line :
             buildDataText(report.record, report.fileText, report.reportText, m_evaluation.standard->name,
                           m_texts.dataText, m_decimalSeparator))
            lines.push_back(std::move(line));
    }
    return lines;
}

QStringList Presenter::dataTextLines() const
{
    return dataTextLines(0, m_reports.size());
}

QStringList Presenter::dataTextLines(std::size_t first, std::size_t last) const
{
    QStringList lines;
    for (const std::string& line : dataText(first, last))
        lines.append(QString::fromStdString(line));
    return lines;
}

std::vector<SummaryRow> Presenter::summaryRows() const
{
    std::vector<SummaryRow> rows;
    rows.reserve(m_reports.size());
    for (const ShownReport& report : m_reports)
        rows.push_back(summaryRowOf(report.fileText, report.reportText, report.record, m_evaluation));
    return rows;
}

QImage Presenter::picture(PictureKind kind, QSize size, int pageHeight, double pixelRatio) const
{
    QImage image = emptyPicture(kind, size, pageHeight, m_texts, pixelRatio);
    for (const ShownReport& report : m_reports)
        if (report.record)
            plotRecord(image, kind, pageHeight, *report.record, *m_evaluation.standard);
    return image;
}

QString Presenter::reportCaption(const QString& fileText, int place, int count)
{
    return CAPTION_PREFIX + fileText + CAPTION_GAP + QString::number(place) + QStringLiteral(" / ") +
           QString::number(count);
}

QString Presenter::fileCaption(const QString& nodeText, int reportCount)
{
    return CAPTION_PREFIX + nodeText + CAPTION_GAP + QString::number(reportCount);
}

QImage Presenter::detailedPicture(PictureKind kind, QSize size, double pixelRatio,
                                  const DetailedPlotTexts& texts) const
{
    if (size.isEmpty())
        return {};
    QImage image(
        QSize(int(std::lround(size.width() * pixelRatio)), int(std::lround(size.height() * pixelRatio))),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.setDotsPerMeterX(3780); // 96 dpi, whatever the screen: point sizes come out alike
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    std::vector<PlottedRecord> records;
    for (const ShownReport& report : m_reports)
        if (report.record)
            records.push_back({report.record, nullptr,
                               reportVerdictOf(report.record, m_evaluation) == ReportVerdict::NotMatched});
    RecordMargins margins;
    if (records.size() == 1) {
        margins = marginsOf(*records[0].record, m_evaluation);
        records[0].margins = &margins;
    }
    QPainter painter(&image);
    // Letters and lines larger than on paper: a screen is looked at from further away.
    constexpr double SCALE = 1.4;
    painter.scale(SCALE, SCALE);
    drawDetailedPlot(painter, QRectF(6, 6, size.width() / SCALE - 12, size.height() / SCALE - 12), kind,
                     records, *m_evaluation.standard, texts, m_decimalSeparator);
    return image;
}

std::string systemDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace kv
