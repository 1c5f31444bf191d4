#pragma once
// What is shown for a node of the report tree: its data text, its four pictures and the window's
// caption. The window, the printed report and kabview-cli all show a node through this one class.

#include "model/Evaluation.h"
#include "model/ReportLabel.h"
#include "present/InterfaceTexts.h"
#include "present/Summary.h"
#include "render/DetailedPlot.h"
#include "render/GraphPictures.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// One report as a node shows it, for what takes the reports of several files as one list.
struct ShownReport
{
    std::string fileText;                // the text of its file node ("cable.txt"), UTF-8
    std::string reportText;              // the text of its report node ("№3", "№4 - ERROR"), UTF-8
    MeasurementRecord* record = nullptr; // a good report's record; none for an error entry
    std::uint32_t errorLine = 0;         // an error entry's line; 0 when it has none
    bool judged = false;                 // known to hold the verdicts of the evaluation it is shown with
    ReportLabel jobLabel{};              // what a job says of it
};

// The reports a node shows, reached one at a time, so that a file node of millions of reports is
// never copied whole. Indexes run from 0 to count() - 1.
class ShownReports
{
public:
    virtual ~ShownReports() = default;
    // How many reports: a report node's one, or a file node's all.
    virtual std::size_t count() const = 0;
    // The text of the file node the reports belong to ("cable.txt"), UTF-8.
    virtual std::string fileText() const = 0;
    // The text of a report's node ("№3", "№4 - ERROR"), UTF-8.
    virtual std::string reportText(std::size_t index) const = 0;
    // A good report's record, judged already with the presenter's evaluation; none for an error entry.
    virtual MeasurementRecord* record(std::size_t index) const = 0;
    // An error entry's line; 0 for a good report and for an error entry without a line.
    virtual std::uint32_t errorLine(std::size_t index) const = 0;
    // What a job says of a report; nothing without a job.
    virtual ReportLabel jobLabel(std::size_t) const { return {}; }
};

// Every report of `reports`, in order, as a list.
std::vector<ShownReport> listedReports(const ShownReports& reports);

// The reports of `list` as a node of one file shows them (the first report's file text).
std::unique_ptr<const ShownReports> shownList(std::vector<ShownReport> list);

// The summary row of `report` judged with `evaluation`, with what a job says of it.
SummaryRow summaryRowOf(const ShownReport& report, const Evaluation& evaluation);

class Presenter
{
public:
    // Shows `reports`, whose records hold the verdicts of `evaluation` already (the session judges
    // them before they are shown): showing only reads. `decimalSeparator` is the user's (".", ",").
    Presenter(std::unique_ptr<const ShownReports> reports, const Evaluation& evaluation,
              const InterfaceTexts& texts, std::string decimalSeparator);

    // What every report shown is judged with: the standard, the pair count and the rule.
    const Evaluation& evaluation() const { return m_evaluation; }

    // How many reports are shown.
    std::size_t reportCount() const { return m_reports->count(); }
    // The reports shown, read one at a time (what the summary table makes its rows of on demand).
    const ShownReports& reports() const { return *m_reports; }
    // The data text of the report at `index` (from 0): UTF-8 lines without line ends, the last empty;
    // a report of a job headed by the line of jobHeading (present/DataText.h).
    std::vector<std::string> reportDataText(std::size_t index) const;
    // What a job says of the report at `index`; nothing without a job.
    ReportLabel reportLabel(std::size_t index) const { return m_reports->jobLabel(index); }
    // The data text, report after report.
    std::vector<std::string> dataText() const;
    // The lines of the reports from `first` up to `last` (exclusive, at most reportCount()): the
    // data text piece by piece, the pieces joined giving all of it.
    std::vector<std::string> dataText(std::size_t first, std::size_t last) const;
    // The same lines for the screen and the printed report, all or those of some reports.
    QStringList dataTextLines() const;
    QStringList dataTextLines(std::size_t first, std::size_t last) const;
    // The summary table's rows, one per report in order.
    std::vector<SummaryRow> summaryRows() const;
    // One picture of `size`: the empty frame with every report's plot on top, its strips laid out
    // for a page `pageHeight` high, drawn for a screen of the device pixel ratio `pixelRatio`.
    QImage picture(PictureKind kind, QSize size, int pageHeight, double pixelRatio = 1) const;
    // The same picture drawn with the detailed plots of the certificate, filling `size`: one
    // report's with its worst margins, or every report's translucent, those that failed in red.
    QImage detailedPicture(PictureKind kind, QSize size, double pixelRatio,
                           const DetailedPlotTexts& texts) const;

    // A presenter of copies of this one's records (the first `most` of them), judged as they are
    // here, with the same evaluation and texts: it draws the same pictures on another thread while
    // the nodes behind this one change. It holds the records alone, without the reports' texts and
    // error entries.
    std::unique_ptr<const Presenter> recordsCopy(std::size_t most = SIZE_MAX) const;

    // The window's caption for a report node at `place` (from 1) among the `count` reports of the
    // file `fileText`: "Kabview - cable.txt   3 / 12".
    static QString reportCaption(const QString& fileText, int place, int count);
    // The window's caption for a file node (or a node without a record) of `reportCount` reports:
    // "Kabview - cable.txt   12".
    static QString fileCaption(const QString& nodeText, int reportCount);

private:
    std::unique_ptr<const ShownReports> m_reports;
    Evaluation m_evaluation;
    InterfaceTexts m_texts;
    std::string m_decimalSeparator;
};

} // namespace kv
