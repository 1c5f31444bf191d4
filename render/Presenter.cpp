/*
 * Turns a set of reports into what is shown of them: data text, summary rows, plain and detailed
 * pictures, and captions. Presenter reaches the reports by index through ShownReports and composes
 * each result anew when asked, keeping none. An error entry has no record, so it gives text and a
 * summary row but is passed over in the pictures. Two sources are defined here: one wraps a ready
 * list, the other owns copied records and serves recordsCopy.
 */
#include "render/Presenter.h"

#include "present/DataText.h"
#include "render/Canvas.h"

#include <QPainter>

#include <algorithm>

namespace kv {

namespace {

const QString CAPTION_PREFIX = QStringLiteral("Kabview - ");
const QString CAPTION_GAP = QStringLiteral("   ");

} // namespace

Presenter::Presenter(std::unique_ptr<const ShownReports> reports, const Evaluation& evaluation,
                     const InterfaceTexts& texts, std::string decimalSeparator)
    : m_reports(std::move(reports)), m_evaluation(evaluation), m_texts(texts),
      m_decimalSeparator(std::move(decimalSeparator))
{
}

std::vector<ShownReport> listedReports(const ShownReports& reports)
{
    std::vector<ShownReport> list;
    const std::string fileText = reports.fileText();
    list.reserve(reports.count());
    // The `false` is the judged field: the list makes no claim that the records hold current
    // verdicts.
    for (std::size_t i = 0, count = reports.count(); i < count; ++i)
        list.push_back({fileText, reports.reportText(i), reports.record(i), reports.errorLine(i), false,
                        reports.jobLabel(i)});
    return list;
}

SummaryRow summaryRowOf(const ShownReport& report, const Evaluation& evaluation)
{
    return summaryRowOf(report.fileText, report.reportText, report.record, evaluation, report.jobLabel);
}

namespace {

class ListedReports : public ShownReports
{
public:
    // The list holds plain pointers to records it doesn't own, so they have to outlive it. The
    // index isn't checked by the accessors below and has to be less than count().
    explicit ListedReports(std::vector<ShownReport> list) : m_list(std::move(list)) {}

    std::size_t count() const override { return m_list.size(); }
    std::string fileText() const override { return m_list.empty() ? std::string() : m_list[0].fileText; }
    std::string reportText(std::size_t index) const override { return m_list[index].reportText; }
    MeasurementRecord* record(std::size_t index) const override { return m_list[index].record; }
    std::uint32_t errorLine(std::size_t index) const override { return m_list[index].errorLine; }
    ReportLabel jobLabel(std::size_t index) const override { return m_list[index].jobLabel; }

private:
    std::vector<ShownReport> m_list;
};

// Copies of records, already judged, owned by the reports themselves.
class CopiedRecords : public ShownReports
{
public:
    explicit CopiedRecords(std::vector<MeasurementRecord> records) : m_records(std::move(records)) {}

    std::size_t count() const override { return m_records.size(); }
    std::string fileText() const override { return {}; }
    std::string reportText(std::size_t) const override { return {}; }
    // The interface hands out a pointer to a changeable record from a const method, which is why
    // m_records is mutable.
    MeasurementRecord* record(std::size_t index) const override { return &m_records[index]; }
    std::uint32_t errorLine(std::size_t) const override { return 0; }

private:
    mutable std::vector<MeasurementRecord> m_records; // judged already
};

} // namespace

std::unique_ptr<const ShownReports> shownList(std::vector<ShownReport> list)
{
    return std::make_unique<ListedReports>(std::move(list));
}

std::vector<std::string> Presenter::reportDataText(std::size_t index) const
{
    std::vector<std::string> lines;
    // A line other than 0 decides for the error text, even before a record is looked for. An entry
    // with neither a line nor a record gives no lines of its own, only a job's heading if there is
    // one.
    if (const std::uint32_t line = m_reports->errorLine(index); line != 0)
        lines = errorDataText(line, m_texts.dataText);
    else if (const MeasurementRecord* record = m_reports->record(index))
        lines = buildDataText(record, shownFlags(*record, m_evaluation), m_reports->fileText(),
                              m_reports->reportText(index), m_evaluation.standard->name, m_texts.dataText,
                              m_decimalSeparator);
    // A report of a job is headed by its label and test time.
    if (std::string heading = jobHeading(m_reports->jobLabel(index), m_texts.summary); !heading.empty())
        lines.insert(lines.begin(), std::move(heading));
    return lines;
}

std::vector<std::string> Presenter::dataText() const
{
    return dataText(0, reportCount());
}

std::vector<std::string> Presenter::dataText(std::size_t first, std::size_t last) const
{
    std::vector<std::string> lines;
    // `last` is cut to the number of reports: with 12 reports, 10 to 20 gives those at 10 and 11.
    // A `first` at or past `last` gives an empty list.
    last = std::min(last, reportCount());
    for (std::size_t i = first; i < last; ++i)
        for (std::string& line : reportDataText(i))
            lines.push_back(std::move(line));
    return lines;
}

QStringList Presenter::dataTextLines() const
{
    return dataTextLines(0, reportCount());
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
    // The file text is the same for every row, so it is fetched once, outside the loop.
    const std::string fileText = m_reports->fileText();
    rows.reserve(reportCount());
    for (std::size_t i = 0, count = reportCount(); i < count; ++i)
        rows.push_back(summaryRowOf(fileText, m_reports->reportText(i), m_reports->record(i), m_evaluation,
                                    m_reports->jobLabel(i)));
    return rows;
}

// Records are plotted in report order over one frame. The evaluation's standard is dereferenced
// for each, so it has to be set.
QImage Presenter::picture(PictureKind kind, QSize size, int pageHeight, double pixelRatio) const
{
    QImage image = emptyPicture(kind, size, pageHeight, m_texts, pixelRatio);
    for (std::size_t i = 0, count = reportCount(); i < count; ++i)
        if (const MeasurementRecord* record = m_reports->record(i))
            plotRecord(image, kind, pageHeight, *record, *m_evaluation.standard);
    return image;
}

std::unique_ptr<const Presenter> Presenter::recordsCopy(std::size_t most) const
{
    std::vector<MeasurementRecord> records;
    records.reserve(std::min(reportCount(), most));
    // Error entries don't count towards `most`: with 2 asked for, and a good report, an error and
    // two more good ones, the first and third are copied.
    for (std::size_t i = 0, count = reportCount(); i < count && records.size() < most; ++i)
        if (const MeasurementRecord* record = m_reports->record(i))
            records.push_back(*record);
    // The new presenter gets its own records, evaluation and texts, so later changes to this one's
    // reports don't reach its pictures.
    return std::make_unique<const Presenter>(std::make_unique<CopiedRecords>(std::move(records)),
                                             m_evaluation, m_texts, m_decimalSeparator);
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
    // A width or height of zero or less gives a null image.
    if (size.isEmpty())
        return {};
    // The canvas's bitmap, 96 dpi whatever the screen: point sizes come out alike.
    QImage image = Canvas::newBitmap(size, pixelRatio);
    std::vector<PlottedRecord> records;
    // The list keeps pointers to the records, not copies, and notes for each whether its verdict
    // is NotMatched.
    for (std::size_t i = 0, count = reportCount(); i < count; ++i)
        if (MeasurementRecord* record = m_reports->record(i))
            records.push_back(
                {record, nullptr, reportVerdictOf(record, m_evaluation) == ReportVerdict::NotMatched});
    // One report alone gets its markers at the worst margins and its wire map's faults named.
    SummaryRow row;
    // Records are counted here, not reports, so one good report among error entries gets its
    // margins and faults too. `row` is declared outside this block because the record keeps
    // pointers into it until the plot is drawn.
    if (records.size() == 1) {
        row = summaryRowOf({}, {}, records[0].record, m_evaluation);
        records[0].margins = &row.margins;
        records[0].wireFaults = &row.wireFaults;
    }
    QPainter painter(&image);
    // Letters and lines larger than on paper: a screen is looked at from further away.
    constexpr double SCALE = 1.4;
    painter.scale(SCALE, SCALE);
    // The painter is scaled, so the size is divided by the scale to fill the image, with a border
    // of 6 units on each side. A width of 1400 is 1000 units, which leaves 988 for the plot.
    drawDetailedPlot(painter, QRectF(6, 6, size.width() / SCALE - 12, size.height() / SCALE - 12), kind,
                     records, *m_evaluation.standard, texts, m_decimalSeparator);
    return image;
}

} // namespace kv
