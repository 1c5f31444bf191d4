#pragma once
// The detailed plots of a measurement for print and export: drawn with a painter in any units on
// any device, so that lines and letters stay sharp at every zoom. Each has its title, its axes
// with their titles and units, a legend naming each pair in its own colour, the standard's limit
// line and, for NEXT and attenuation, a marker with its value at the test's worst margin.

#include "model/Margins.h"
#include "model/MeasurementRecord.h"
#include "model/Standards.h"
#include "model/WireMapFaults.h"
#include "render/GraphPictures.h"
#include "texts/TextTables.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <array>
#include <span>
#include <string>
#include <vector>

class QPainter;

namespace kv {

// The words of the plots, in the interface language.
struct DetailedPlotTexts
{
    QString wireMap; // the titles
    QString length;
    QString next;
    QString attenuation;
    QString frequencyAxis;                 // "Frequency, MHz"
    QString lengthAxis;                    // "Length, m"
    QString reflectionAxis;                // the length trace's values
    QString nextAxis;                      // "NEXT, dB"
    QString attenuationAxis;               // "Attenuation, dB"
    QString limit;                         // the limit line's legend
    std::array<QString, PAIR_COUNT> pairs; // "TX", "RX", "BI3", "BI4"
    QString marginAt;                      // "%1 dB at %2 MHz"
    QString notMatched;                    // the legend of reports that did not match, among many
    QString nearEnd;                       // the wire map's columns of pins: "Near end", "Far end"
    QString farEnd;
    std::array<QString, 5> wireFaults; // "open %1" ... in the order of WireFaultKind
};

// The plots' words in `language`.
DetailedPlotTexts detailedPlotTexts(Language language);

// One record of a plot; a file node's plots hold many.
struct PlottedRecord
{
    const MeasurementRecord* record = nullptr;
    const RecordMargins* margins = nullptr; // the markers at the worst margins; none: no markers
    bool failing = false;                   // among many, drawn red
    // The wire map's faults, drawn red and named; none (or empty) for a map drawn as measured.
    const std::vector<WireFault>* wireFaults = nullptr;
};

// Each pair's colour, TX first.
extern const std::array<QColor, PAIR_COUNT> PAIR_COLOURS;

// Draws the plot of `kind` of `record` into `area` of `painter` (its units taken as points, the
// font sizes in them): an empty frame with its axes when the record did not measure it. `margins`
// gives the markers at the worst margins, `wireFaults` the wire map's faults to draw red and name;
// `decimalSeparator` is the user's. The wire map shows the near-end pins 1 to 8 on the left, the
// far-end pins on the right and each connection as a line between them.
void drawDetailedPlot(QPainter& painter, const QRectF& area, PictureKind kind,
                      const MeasurementRecord& record, const CablingStandard& standard,
                      const RecordMargins& margins, const std::vector<WireFault>& wireFaults,
                      const DetailedPlotTexts& texts, const std::string& decimalSeparator);

// The same for several records at once: one alone as above; many drawn translucent, so that their
// density shows, each pair in its colour and the reports that failed in red, with the limit line
// on top; the wire map shows the last one that measured it.
void drawDetailedPlot(QPainter& painter, const QRectF& area, PictureKind kind,
                      std::span<const PlottedRecord> records, const CablingStandard& standard,
                      const DetailedPlotTexts& texts, const std::string& decimalSeparator);

} // namespace kv
