/*
 * Draws the plots of the four picture kinds with a QPainter: wire map, length, NEXT and
 * attenuation. The public drawDetailedPlot picks a routine by kind, and the overload for one
 * record wraps it in a span of one, so both take the same path. The length and frequency routines
 * first call drawFrame, which lays out title, legend and axes and hands back a PlotBox; the
 * curves, limits and markers are then placed through that box's mapping. The wire map has no axes
 * and works out its own layout. Whether there is one record or many decides the colours, the
 * translucency and whether length lines and worst-margin markers appear.
 */
#include "render/DetailedPlot.h"

#include "model/PairChecks.h"
#include "model/WireMap.h"
#include "model/WireMapFaults.h"
#include "present/GraphGeometry.h"
#include "present/Summary.h"
#include "render/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kv {

// Indexed by pair number, like the curves and the legend texts. None is red, since red marks
// limits and failures. The extern declaration in the header gives this const array external
// linkage; without it each source file would look for its own.
const std::array<QColor, PAIR_COUNT> PAIR_COLOURS = {QColor(0, 90, 200), QColor(0, 150, 60),
                                                     QColor(230, 120, 0), QColor(140, 40, 170)};

namespace {

const QColor LIMIT_COLOUR(220, 0, 0);
const QColor MANY_LIMIT_COLOUR(0, 0, 0); // among many reports, red stands for those that failed
const QColor FAILING_COLOUR(230, 0, 0);
const QColor GRID_LINE_COLOUR(215, 215, 215);
const QColor AXIS_COLOUR(60, 60, 60);

constexpr double TITLE_POINTS = 8;
constexpr double LABEL_POINTS = 6;
constexpr double CURVE_WIDTH = 0.9;
constexpr int WIRE_COUNT = 8; // the wire map's rows and columns

// A plot's value ranges and tick steps; x and y in the axis's units.
struct Axes
{
    // The steps must be above zero, or the loops that add them up to draw grid and ticks would not
    // end; each minimum must differ from its maximum, as the mapping divides by the difference.
    double xMin, xMax, xStep;
    double yMin, yMax, yStep;
};

// The box the curves go into, and where a value lands in it.
struct PlotBox
{
    QRectF box;
    Axes axes;

    // Maps linearly, with y turned round because a painter's y grows downwards. On the length axes
    // of 0 to 300 and -128 to 128, the value (150, 128) lands at the middle of the top edge.
    // Nothing is clamped here: a value outside the axes lands outside the box, and the callers'
    // clip cuts it off.
    QPointF at(double x, double y) const
    {
        return {box.left() + (x - axes.xMin) / (axes.xMax - axes.xMin) * box.width(),
                box.bottom() - (y - axes.yMin) / (axes.yMax - axes.yMin) * box.height()};
    }
};

// Six significant digits without trailing zeros, so 50.0 reads "50" and 2.5 stays "2.5"; the tiny
// errors from adding up tick steps are rounded away.
QString number(double v)
{
    return QString::number(v, 'g', 6);
}

// Title, legend and axes with their grid, tick labels and titles; gives the box for the curves.
PlotBox drawFrame(QPainter& painter, const QRectF& area, const QString& title, const Axes& axes,
                  const QString& xTitle, const QString& yTitle, const DetailedPlotTexts& texts,
                  bool withLimit, bool many, bool failingShown)
{
    painter.setFont(sansSerifFont(TITLE_POINTS, true));
    const double titleHeight = QFontMetricsF(painter.font()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignHCenter, title);

    // The legend: a short line in each pair's colour and its name, then the limit line.
    painter.setFont(sansSerifFont(LABEL_POINTS));
    const QFontMetricsF label(painter.font());
    // The legend starts at the box's left edge, 30 in from the area. The lambda below holds x by
    // reference and moves it on, so the order of the calls is the order of the entries.
    double x = area.left() + 30;
    const double legendY = area.top() + titleHeight + label.height() / 2 + 1;
    const auto legendItem = [&](const QColor& colour, const QString& name) {
        painter.setPen(QPen(colour, 1.6));
        painter.drawLine(QPointF(x, legendY), QPointF(x + 12, legendY));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 15, legendY + label.ascent() / 2 - 0.5), name);
        // The next entry starts after the 12-unit line, its gap of 3, the name's own width and 10
        // of space, so longer names in another language push the rest along. Nothing wraps.
        x += 15 + label.horizontalAdvance(name) + 10;
    };
    for (int p = 0; p < PAIR_COUNT; ++p)
        legendItem(PAIR_COLOURS[p], texts.pairs[p]);
    if (failingShown)
        legendItem(FAILING_COLOUR, texts.notMatched);
    if (withLimit)
        legendItem(many ? MANY_LIMIT_COLOUR : LIMIT_COLOUR, texts.limit);

    // Above the box there is room for the title and one legend row, below it for two rows: tick
    // labels, then the axis title. With labels 8 high the box ends 20 above the area's bottom. The
    // 36 taken off the width are 30 on the left for the value labels and 6 on the right.
    const double top = area.top() + titleHeight + label.height() + 4;
    const QRectF box(area.left() + 30, top, area.width() - 36, area.bottom() - top - 2 * label.height() - 4);
    const PlotBox plot{box, axes};

    painter.setPen(QPen(GRID_LINE_COLOUR, 0.4));
    // Grid lines are drawn strictly inside the box, whose outline covers the edges: for 0 to 300
    // in steps of 50 they stand at 50 to 250. The tolerance stops a sum that falls just short of
    // the maximum from adding a line on the edge.
    for (double gx = axes.xMin + axes.xStep; gx < axes.xMax - 1e-9; gx += axes.xStep)
        painter.drawLine(plot.at(gx, axes.yMin), plot.at(gx, axes.yMax));
    for (double gy = axes.yMin + axes.yStep; gy < axes.yMax - 1e-9; gy += axes.yStep)
        painter.drawLine(plot.at(axes.xMin, gy), plot.at(axes.xMax, gy));
    painter.setPen(QPen(AXIS_COLOUR, 0.6));
    painter.drawRect(box);

    painter.setPen(Qt::black);
    // The labels include both ends, unlike the grid: 0 to 300 in steps of 50 gives seven. Here the
    // tolerance works the other way and keeps the last label when the summed steps come out
    // slightly above the maximum.
    for (double gx = axes.xMin; gx <= axes.xMax + 1e-9; gx += axes.xStep) {
        const QPointF p = plot.at(gx, axes.yMin);
        painter.drawText(QRectF(p.x() - 20, p.y() + 1, 40, label.height()), Qt::AlignHCenter, number(gx));
    }
    for (double gy = axes.yMin; gy <= axes.yMax + 1e-9; gy += axes.yStep) {
        const QPointF p = plot.at(axes.xMin, gy);
        painter.drawText(QRectF(p.x() - 22, p.y() - label.height() / 2, 20, label.height()),
                         Qt::AlignRight | Qt::AlignVCenter, number(gy));
    }
    painter.drawText(QRectF(box.left(), box.bottom() + label.height() + 1, box.width(), label.height()),
                     Qt::AlignHCenter, xTitle);
    // After the turn by -90 degrees the text's x axis runs up the page, so a rectangle as wide as
    // the box is high, centred on the new origin, centres the title along the y axis. The restore
    // is needed because the caller goes on drawing in unturned coordinates.
    painter.save();
    painter.translate(area.left() + 1, box.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-box.height() / 2, 0, box.height(), label.height()), Qt::AlignHCenter, yTitle);
    painter.restore();
    return plot;
}

void drawCurve(QPainter& painter, const QPolygonF& points, const QColor& colour)
{
    painter.setPen(QPen(colour, CURVE_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
}

// Whether any of several records stands for a report that failed.
bool anyFailing(std::span<const PlottedRecord> records)
{
    // A single record does not count even if it is marked failing, which matches curveColour: it
    // draws a lone record in the pair colours, so the legend must not offer a red entry.
    return records.size() > 1 &&
           std::any_of(records.begin(), records.end(), [](const PlottedRecord& r) { return r.failing; });
}

// A pair's colour for one of `count` records: translucent when there are many, so that where many
// curves run together the plot grows darker; red for a report that failed.
QColor curveColour(int pair, const PlottedRecord& plotted, std::size_t count)
{
    // A lone record keeps opaque pair colours, whatever its failing mark says.
    if (count <= 1)
        return PAIR_COLOURS[pair];
    QColor colour = plotted.failing ? FAILING_COLOUR : PAIR_COLOURS[pair];
    // The opacity falls with the square root of the count: up to 25 records it is held at 0.6, 100
    // records give 0.3, and from 5625 on it stays at 0.04, so that a single curve does not vanish
    // altogether.
    colour.setAlphaF(float(std::clamp(3.0 / std::sqrt(double(count)), 0.04, 0.6)));
    return colour;
}

// The value of a NEXT or attenuation sample in dB, clamped to the plot as the window clamps it.
double decibels(std::int8_t sample, bool halfDecibels)
{
    // Clamping comes before halving, so the lowest result is -DECIBEL_RANGE, or half of that for
    // attenuation, which is just where drawFrequencyPlot puts the bottom of its axis. A
    // half-decibel sample of -30 gives -15; a positive sample becomes 0.
    const double v = std::clamp<double>(sample, -DECIBEL_RANGE, 0);
    return halfDecibels ? v / 2 : v;
}

void drawFrequencyPlot(QPainter& painter, const QRectF& area, bool attenuation,
                       std::span<const PlottedRecord> records, const CablingStandard& standard,
                       const DetailedPlotTexts& texts, const std::string& decimalSeparator)
{
    const bool many = records.size() > 1;
    // Attenuation samples count half decibels, so their axis reaches half as far down, and its
    // tick step is halved too, from 10 to 5. Both plots therefore have the same number of grid
    // rows.
    const double bottom = attenuation ? -DECIBEL_RANGE / 2.0 : -DECIBEL_RANGE;
    const Axes axes{0, FREQUENCY_SPAN_HZ / 1e6, 20, bottom, 0, attenuation ? 5.0 : 10.0};
    const PlotBox plot = drawFrame(painter, area, attenuation ? texts.attenuation : texts.next, axes,
                                   texts.frequencyAxis, attenuation ? texts.attenuationAxis : texts.nextAxis,
                                   texts, true, many, anyFailing(records));
    const std::uint32_t flag = attenuation ? FLAG_ATTENUATION : FLAG_NEXT;
    painter.save();
    // Limit points are not clamped like the samples, so the clip is what keeps their line inside
    // the box. It is lifted again before the marker is drawn.
    painter.setClipRect(plot.box);
    painter.setRenderHint(QPainter::Antialiasing);
    bool any = false;
    // The reports that failed over those that passed, so that they show among many.
    for (const bool failing : {false, true})
        for (const PlottedRecord& plotted : records) {
            // A record takes part in just one of the two passes, by its failing mark, and its
            // values are read only once the flag says that this test was measured.
            if (plotted.failing != failing || !(plotted.record->flags & flag))
                continue;
            any = true;
            const auto& curves =
                attenuation ? plotted.record->values().attenuation : plotted.record->values().next;
            for (int p = 0; p < PAIR_COUNT; ++p) {
                QPolygonF points;
                for (int k = 0; k < FREQUENCY_SAMPLES; ++k)
                    points << plot.at(sampleFrequencyMHz(k), decibels(curves[p][k], attenuation));
                drawCurve(painter, points, curveColour(p, plotted, records.size()));
            }
        }
    // The limit line is drawn only if at least one record had the measurement, and after the
    // curves, so that it lies on top of them. Limit frequencies are in Hz and are divided down to
    // the axis's MHz.
    if (any) {
        QPolygonF limit;
        for (const LimitPoint& point : attenuation ? standard.attenuationLimits() : standard.nextLimits())
            limit << plot.at(point.frequency / 1e6, point.limit);
        painter.setPen(QPen(many ? MANY_LIMIT_COLOUR : LIMIT_COLOUR, 1.2, Qt::DashLine));
        painter.drawPolyline(limit);
    }
    painter.restore();

    // The worst margin of one report: a ring on the sample and its value beside it.
    if (records.size() != 1 || !records[0].margins || !(records[0].record->flags & flag))
        return;
    const TestMargins& margins = attenuation ? records[0].margins->attenuation : records[0].margins->next;
    // These checks must come before the indexing below: worstPair may be negative and worst may
    // hold no sample, and both are used as array indices into the curves.
    if (!margins.measured || margins.worstPair < 0 || !margins.worst.found())
        return;
    const auto& curves =
        attenuation ? records[0].record->values().attenuation : records[0].record->values().next;
    const int sample = margins.worst.sample;
    // The position goes through the same clamping as the curve, so the ring sits on the drawn line
    // even where the sample lies beyond the plot's range.
    const QPointF at =
        plot.at(sampleFrequencyMHz(sample), decibels(curves[margins.worstPair][sample], attenuation));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 2.5, 2.5);
    painter.setFont(sansSerifFont(LABEL_POINTS, true));
    const QString value =
        texts.marginAt.arg(QString::fromStdString(formatMargin(margins.worst.margin, decimalSeparator)),
                           number(margins.worst.frequencyMHz()));
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(value);
    // The value stands to the right of the ring and moves to its left if it would cross the box's
    // edge. With the ring at 290, a text 30 wide and the edge at 310, it would end at 324, so it
    // starts at 256 instead.
    double x = at.x() + 4;
    if (x + width > plot.box.right())
        x = at.x() - 4 - width;
    // y is the text's baseline. The value stands above the ring; if its ascent would pass the top
    // of the box, it goes below the ring instead.
    double y = at.y() - 4;
    if (y - metrics.ascent() < plot.box.top())
        y = at.y() + metrics.ascent() + 4;
    // A nearly opaque white patch keeps the value readable where curves run behind it, so it has
    // to be painted before the text.
    painter.fillRect(QRectF(x - 1, y - metrics.ascent(), width + 2, metrics.height()),
                     QColor(255, 255, 255, 220));
    painter.drawText(QPointF(x, y), value);
    painter.restore();
}

void drawLengthPlot(QPainter& painter, const QRectF& area, std::span<const PlottedRecord> records,
                    const DetailedPlotTexts& texts)
{
    const bool many = records.size() > 1;
    // The axes are fixed rather than fitted to the data, so plots of different records can be
    // compared directly. The part of a trace beyond 300 m is cut off by the clip.
    const Axes axes{0, 300, 50, -128, 128, 64};
    const PlotBox plot = drawFrame(painter, area, texts.length, axes, texts.lengthAxis, texts.reflectionAxis,
                                   texts, false, many, anyFailing(records));
    painter.save();
    painter.setClipRect(plot.box);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const bool failing : {false, true})
        for (const PlottedRecord& plotted : records) {
            const MeasurementRecord& record = *plotted.record;
            if (plotted.failing != failing || !(record.flags & FLAG_LENGTH))
                continue;
            // Worked out for each record, as velocity factors may differ: among many records the
            // same sample number can stand at different distances.
            const double metresPerSample = SAMPLE_DISTANCE_M / usedVelocityFactor(record.velocityFactor);
            for (int p = 0; p < PAIR_COUNT; ++p) {
                QPolygonF points;
                for (int k = 0; k < TRACE_SAMPLES; ++k)
                    points << plot.at(k * metresPerSample, record.values().lengthTrace[p][k]);
                drawCurve(painter, points, curveColour(p, plotted, records.size()));
                // The measured length: a dashed line across the plot in the pair's colour.
                if (!many && std::isfinite(record.values().lengths[p])) {
                    // A length outside the range is marked at 0 or at the cap instead of being
                    // left out. NaN and infinity have already been turned away by the isfinite
                    // test, as clamp cannot put a NaN in order.
                    const double metres =
                        std::clamp<double>(record.values().lengths[p], 0, LENGTH_MARKER_CAP_M);
                    painter.setPen(QPen(PAIR_COLOURS[p], 0.8, Qt::DashLine));
                    painter.drawLine(plot.at(metres, axes.yMin), plot.at(metres, axes.yMax));
                }
            }
        }
    painter.restore();
}

// The connections a fault explains are red: every one off the diagonal, and both wires' own of a short.
bool isFaultConnection(int near, int far, const std::vector<WireFault>& faults)
{
    // Without faults nothing is red, not even a connection off the diagonal: the map is then drawn
    // just as measured.
    if (faults.empty())
        return false;
    if (near != far)
        return true;
    // The indices here count from 0 while a fault's wires count from 1, hence the + 1. For a short
    // of wires 1 and 2, the straight connections 1-1 and 2-2 turn red as well, while 3-3 keeps the
    // normal colour.
    return std::any_of(faults.begin(), faults.end(), [near](const WireFault& f) {
        return f.kind == WireFaultKind::Short &&
               std::find(f.wires.begin(), f.wires.end(), near + 1) != f.wires.end();
    });
}

bool isOpen(int wire, const std::vector<WireFault>& faults)
{
    // Compares just the first wire of an open fault, so such a fault must name at least one:
    // front() on an empty list is undefined. The wire passed in counts from 0.
    return std::any_of(faults.begin(), faults.end(), [wire](const WireFault& f) {
        return f.kind == WireFaultKind::Open && f.wires.front() == wire + 1;
    });
}

// The wire map as an installer draws it: the near-end pins on the left, the far-end pins on the right,
// a line for each connection of the matrix (near-end wire in the row, far-end wire in the column); the
// faults' lines red, an open wire's near-end pin crossed out in red, and the faults named below.
void drawWireMapPlot(QPainter& painter, const QRectF& area, const MeasurementRecord& record,
                     const std::vector<WireFault>& faults, const DetailedPlotTexts& texts)
{
    painter.setFont(sansSerifFont(TITLE_POINTS, true));
    const double titleHeight = QFontMetricsF(painter.font()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignHCenter,
                     texts.wireMap);
    painter.setFont(sansSerifFont(LABEL_POINTS));
    const QFontMetricsF label(painter.font());
    // Two lines of fault names are reserved at the bottom only when there are faults; otherwise
    // the rows spread into that space.
    const double namesHeight = faults.empty() ? 0 : 2 * label.height() + 4;
    const double top = area.top() + titleHeight + label.height() + 6;
    const double bottom = area.bottom() - namesHeight - 2;
    const double rowStep = (bottom - top) / WIRE_COUNT;
    // The middle of a wire's row: with rows 20 high, wire 0 lies 10 below the top and wire 7 lies
    // 150 below it.
    const auto rowY = [&](int w) { return top + (w + 0.5) * rowStep; };
    // The distance between the pin columns follows the row height, so a wide area does not stretch
    // the map flat. Rows 20 high in an area 400 wide give 240, not the 360 that would fit.
    const double width = std::min(area.width() - 40, 8 * rowStep + 80);
    const double nearX = area.center().x() - width / 2;
    const double farX = area.center().x() + width / 2;
    painter.drawText(QRectF(nearX - 40, top - label.height() - 2, 80, label.height()), Qt::AlignHCenter,
                     texts.nearEnd);
    painter.drawText(QRectF(farX - 40, top - label.height() - 2, 80, label.height()), Qt::AlignHCenter,
                     texts.farEnd);

    const bool measured = record.flags & FLAG_WIREMAP;
    const QColor colour = measured ? QColor(0, 0, 255) : QColor(180, 180, 180);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The measured test in the loop condition keeps the matrix from being read for a record
    // without a wire map; such a record shows just grey pins.
    for (int near = 0; measured && near < WIRE_COUNT; ++near)
        for (int far = 0; far < WIRE_COUNT; ++far) {
            if (!isConnection(record.values().wireMap[std::size_t(near * WIRE_COUNT + far)]))
                continue;
            const bool fault = isFaultConnection(near, far, faults);
            painter.setPen(QPen(fault ? FAILING_COLOUR : colour, fault ? 1.6 : 1.2));
            painter.drawLine(QPointF(nearX, rowY(near)), QPointF(farX, rowY(far)));
        }
    // The pins come after the lines and are filled with white, so they cover the line ends that
    // run into their centres.
    for (int w = 0; w < WIRE_COUNT; ++w) {
        const bool open = isOpen(w, faults);
        painter.setPen(QPen(open ? FAILING_COLOUR : colour, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(nearX, rowY(w)), 2.5, 2.5);
        painter.drawEllipse(QPointF(farX, rowY(w)), 2.5, 2.5);
        if (open) {
            const QPointF at(nearX + 9, rowY(w));
            painter.setPen(QPen(FAILING_COLOUR, 1.2));
            painter.drawLine(at + QPointF(-3, -3), at + QPointF(3, 3));
            painter.drawLine(at + QPointF(-3, 3), at + QPointF(3, -3));
        }
    }
    painter.restore();
    painter.setPen(Qt::black);
    for (int w = 0; w < WIRE_COUNT; ++w) {
        const QString pin = QString::number(w + 1);
        painter.drawText(QRectF(nearX - 24, rowY(w) - rowStep / 2, 18, rowStep),
                         Qt::AlignRight | Qt::AlignVCenter, pin);
        painter.drawText(QRectF(farX + 6, rowY(w) - rowStep / 2, 18, rowStep),
                         Qt::AlignLeft | Qt::AlignVCenter, pin);
    }
    if (faults.empty())
        return;
    QStringList names;
    // The kind's numeric value picks the text, so the texts must stay in the order of
    // WireFaultKind, and a new kind needs its text at the matching place.
    for (const WireFault& fault : faults)
        names << texts.wireFaults[std::size_t(fault.kind)].arg(QString::fromStdString(faultWires(fault)));
    painter.setPen(FAILING_COLOUR);
    painter.setFont(sansSerifFont(LABEL_POINTS, true));
    painter.drawText(QRectF(area.left(), bottom + 2, area.width(), namesHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, names.join(QStringLiteral("; ")));
    painter.setPen(Qt::black);
}

} // namespace

void drawDetailedPlot(QPainter& painter, const QRectF& area, PictureKind kind,
                      std::span<const PlottedRecord> records, const CablingStandard& standard,
                      const DetailedPlotTexts& texts, const std::string& decimalSeparator)
{
    switch (kind) {
    case PictureKind::WireMap: {
        // The wire map shows one report: the last that measured it.
        const PlottedRecord* shown = nullptr;
        // The loop runs on after a match, so a later record replaces an earlier one.
        for (const PlottedRecord& plotted : records)
            if (plotted.record->flags & FLAG_WIREMAP)
                shown = &plotted;
        // A lasting empty list lets both branches of the choice below refer to an existing vector,
        // so no fault list is copied.
        static const std::vector<WireFault> none;
        drawWireMapPlot(painter, area, shown ? *shown->record : MeasurementRecord{},
                        shown && shown->wireFaults ? *shown->wireFaults : none, texts);
        break;
    }
    case PictureKind::Length:
        drawLengthPlot(painter, area, records, texts);
        break;
    case PictureKind::Next:
        drawFrequencyPlot(painter, area, false, records, standard, texts, decimalSeparator);
        break;
    case PictureKind::Attenuation:
        drawFrequencyPlot(painter, area, true, records, standard, texts, decimalSeparator);
        break;
    }
}

void drawDetailedPlot(QPainter& painter, const QRectF& area, PictureKind kind,
                      const MeasurementRecord& record, const CablingStandard& standard,
                      const RecordMargins& margins, const std::vector<WireFault>& wireFaults,
                      const DetailedPlotTexts& texts, const std::string& decimalSeparator)
{
    // Filled by position, so it depends on the order of PlottedRecord's fields. It merely points
    // at the caller's objects, which is enough because the drawing is finished before this
    // returns.
    const PlottedRecord one{&record, &margins, false, &wireFaults};
    drawDetailedPlot(painter, area, kind, std::span<const PlottedRecord>(&one, 1), standard, texts,
                     decimalSeparator);
}

DetailedPlotTexts detailedPlotTexts(Language language)
{
    DetailedPlotTexts t;
    t.wireMap = loadText("STR_WIRE_MAP", language);
    t.length = loadText("STR_LENGTH", language);
    t.next = loadText("STR_NEXT", language);
    t.attenuation = loadText("STR_ATTENUATION", language);
    t.frequencyAxis = loadText("STR_CERT_FREQUENCY", language);
    t.lengthAxis = loadText("STR_LENGTHM", language);
    t.reflectionAxis = loadText("STR_CERT_REFLECTION", language);
    t.nextAxis = loadText("STR_CERT_NEXTDB", language);
    t.attenuationAxis = loadText("STR_CERT_ATTENUATIONDB", language);
    t.limit = loadText("STR_CERT_LIMIT", language);
    // The pair names are the same in both languages and so do not come from the text tables. Their
    // order must match PAIR_COLOURS and the pair index of the curves.
    t.pairs = {QStringLiteral("TX"), QStringLiteral("RX"), QStringLiteral("BI3"), QStringLiteral("BI4")};
    t.marginAt = loadText("STR_SUMMARY_MARGINAT", language);
    t.notMatched = loadText("STR_SUMMARY_NOTMATCHED", language);
    t.nearEnd = loadText("STR_NEAREND", language);
    t.farEnd = loadText("STR_FAREND", language);
    // drawWireMapPlot indexes this list by fault kind, so the order matters.
    t.wireFaults = {loadText("STR_FAULT_OPEN", language), loadText("STR_FAULT_SHORT", language),
                    loadText("STR_FAULT_REVERSED", language), loadText("STR_FAULT_CROSSED", language),
                    loadText("STR_FAULT_MISWIRE", language)};
    return t;
}

} // namespace kv
