#pragma once
// What is shown for a node of the report tree: its data text, its four pictures and the window's
// caption. The window, the printed report and kabview-cli all show a node through this one class.

#include "model/Evaluation.h"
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
#include <string>
#include <vector>

namespace kv {

// One report as the tree shows it.
struct ShownReport
{
    std::string fileText;                // the text of its file node ("cable.txt"), UTF-8
    std::string reportText;              // the text of its report node ("№3", "№4 - ERROR"), UTF-8
    MeasurementRecord* record = nullptr; // a good report's record; none for an error entry
    std::uint32_t errorLine = 0;         // an error entry's line; 0 when it has none
    bool judged = false; // the record holds the verdicts of the presenter's evaluation already
};

class Presenter
{
public:
    // Shows `reports` (a report node's one, or a file node's all) judged with `evaluation`. Every
    // record not marked judged is judged afresh here, in place: its verdicts stay with it, as Save
    // writes them.
    // `decimalSeparator` is the user's (".", ",").
    Presenter(std::vector<ShownReport> reports, const Evaluation& evaluation, const InterfaceTexts& texts,
              std::string decimalSeparator);

    // How many reports it shows.
    std::size_t reportCount() const { return m_reports.size(); }
    // The data text, report after report, UTF-8 lines without line ends.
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

    // The window's caption for a report node at `place` (from 1) among the `count` reports of the
    // file `fileText`: "Kabview - cable.txt   3 / 12".
    static QString reportCaption(const QString& fileText, int place, int count);
    // The window's caption for a file node (or a node without a record) of `reportCount` reports:
    // "Kabview - cable.txt   12".
    static QString fileCaption(const QString& nodeText, int reportCount);

private:
    std::vector<ShownReport> m_reports;
    Evaluation m_evaluation;
    InterfaceTexts m_texts;
    std::string m_decimalSeparator;
};

// The user's decimal separator, as the window shows numbers.
std::string systemDecimalSeparator();

} // namespace kv
