#include "render/DetailedPlot.h"

#include "model/PairChecks.h"
#include "model/WireMap.h"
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

// A plot's value ranges and tick steps; x and y in the axis's units.
struct Axes
{
    double xMin, xMax, xStep;
    double yMin, yMax, yStep;
};

QFont fontOf(double points, bool bold = false)
{
    QFont font = sansSerifFont(8);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The box the curves go into, and where a value lands in it.
struct PlotBox
{
    QRectF box;
    Axes axes;

    QPointF at(double x, double y) const
    {
        return {box.left() + (x - axes.xMin) / (axes.xMax - axes.xMin) * box.width(),
                box.bottom() - (y - axes.yMin) / (axes.yMax - axes.yMin) * box.height()};
    }
};

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

// Title, legend and axes with their grid, tick labels and titles; gives the box for the curves.
PlotBox drawFrame(QPainter& painter, const QRectF& area, const QString& title, const Axes& axes,
                  const QString& xTitle, const QString& yTitle, const DetailedPlotTexts& texts,
                  bool withLimit, bool many, bool failingShown)
{
    painter.setFont(fontOf(TITLE_POINTS, true));
    const double titleHeight = QFontMetricsF(painter.font()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignHCenter, title);

    // The legend: a short line in each pair's colour and its name, then the limit line.
    painter.setFont(fontOf(LABEL_POINTS));
    const QFontMetricsF label(painter.font());
    double x = area.left() + 30;
    const double legendY = area.top() + titleHeight + label.height() / 2 + 1;
    const auto legendItem = [&](const QColor& colour, const QString& name) {
        painter.setPen(QPen(colour, 1.6));
        painter.drawLine(QPointF(x, legendY), QPointF(x + 12, legendY));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 15, legendY + label.ascent() / 2 - 0.5), name);
        x += 15 + label.horizontalAdvance(name) + 10;
    };
    for (int p = 0; p < PAIR_COUNT; ++p)
        legendItem(PAIR_COLOURS[p], texts.pairs[p]);
    if (failingShown)
        legendItem(FAILING_COLOUR, texts.notMatched);
    if (withLimit)
        legendItem(many ? MANY_LIMIT_COLOUR : LIMIT_COLOUR, texts.limit);

    const double top = area.top() + titleHeight + label.height() + 4;
    const QRectF box(area.left() + 30, top, area.width() - 36, area.bottom() - top - 2 * label.height() - 4);
    const PlotBox plot{box, axes};

    painter.setPen(QPen(GRID_LINE_COLOUR, 0.4));
    for (double gx = axes.xMin + axes.xStep; gx < axes.xMax - 1e-9; gx += axes.xStep)
        painter.drawLine(plot.at(gx, axes.yMin), plot.at(gx, axes.yMax));
    for (double gy = axes.yMin + axes.yStep; gy < axes.yMax - 1e-9; gy += axes.yStep)
        painter.drawLine(plot.at(axes.xMin, gy), plot.at(axes.xMax, gy));
    painter.setPen(QPen(AXIS_COLOUR, 0.6));
    painter.drawRect(box);

    painter.setPen(Qt::black);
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
    return records.size() > 1 &&
           std::any_of(records.begin(), records.end(), [](const PlottedRecord& r) { return r.failing; });
}

// A pair's colour for one of `count` records: translucent when there are many, so that where many
// curves run together the plot grows darker; red for a report that failed.
QColor curveColour(int pair, const PlottedRecord& plotted, std::size_t count)
{
    if (count <= 1)
        return PAIR_COLOURS[pair];
    QColor colour = plotted.failing ? FAILING_COLOUR : PAIR_COLOURS[pair];
    colour.setAlphaF(float(std::clamp(3.0 / std::sqrt(double(count)), 0.04, 0.6)));
    return colour;
}

// The value of a NEXT or attenuation sample in dB, clamped to the plot as the window clamps it.
double decibels(std::int8_t sample, bool halfDecibels)
{
    const double v = std::clamp<double>(sample, -DECIBEL_RANGE, 0);
    return halfDecibels ? v / 2 : v;
}

void drawFrequencyPlot(QPainter& painter, const QRectF& area, bool attenuation,
                       std::span<const PlottedRecord> records, const CablingStandard& standard,
                       const DetailedPlotTexts& texts, const std::string& decimalSeparator)
{
    const bool many = records.size() > 1;
    const double bottom = attenuation ? -DECIBEL_RANGE / 2.0 : -DECIBEL_RANGE;
    const Axes axes{0, FREQUENCY_SPAN_HZ / 1e6, 20, bottom, 0, attenuation ? 5.0 : 10.0};
    const PlotBox plot = drawFrame(painter, area, attenuation ? texts.attenuation : texts.next, axes,
                                   texts.frequencyAxis, attenuation ? texts.attenuationAxis : texts.nextAxis,
                                   texts, true, many, anyFailing(records));
    const std::uint32_t flag = attenuation ? FLAG_ATTENUATION : FLAG_NEXT;
    painter.save();
    painter.setClipRect(plot.box);
    painter.setRenderHint(QPainter::Antialiasing);
    bool any = false;
    // The reports that failed over those that passed, so that they show among many.
    for (const bool failing : {false, true})
        for (const PlottedRecord& plotted : records) {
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
    if (!margins.measured || margins.worstPair < 0 || !margins.worst.found())
        return;
    const auto& curves =
        attenuation ? records[0].record->values().attenuation : records[0].record->values().next;
    const int sample = margins.worst.sample;
    const QPointF at =
        plot.at(sampleFrequencyMHz(sample), decibels(curves[margins.worstPair][sample], attenuation));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 2.5, 2.5);
    painter.setFont(fontOf(LABEL_POINTS, true));
    const QString value =
        texts.marginAt.arg(QString::fromStdString(formatMargin(margins.worst.margin, decimalSeparator)),
                           number(margins.worst.frequencyMHz()));
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(value);
    double x = at.x() + 4;
    if (x + width > plot.box.right())
        x = at.x() - 4 - width;
    double y = at.y() - 4;
    if (y - metrics.ascent() < plot.box.top())
        y = at.y() + metrics.ascent() + 4;
    painter.fillRect(QRectF(x - 1, y - metrics.ascent(), width + 2, metrics.height()),
                     QColor(255, 255, 255, 220));
    painter.drawText(QPointF(x, y), value);
    painter.restore();
}

void drawLengthPlot(QPainter& painter, const QRectF& area, std::span<const PlottedRecord> records,
                    const DetailedPlotTexts& texts)
{
    const bool many = records.size() > 1;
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
            const double metresPerSample = SAMPLE_DISTANCE_M / usedVelocityFactor(record.velocityFactor);
            for (int p = 0; p < PAIR_COUNT; ++p) {
                QPolygonF points;
                for (int k = 0; k < TRACE_SAMPLES; ++k)
                    points << plot.at(k * metresPerSample, record.values().lengthTrace[p][k]);
                drawCurve(painter, points, curveColour(p, plotted, records.size()));
                // The measured length: a dashed line across the plot in the pair's colour.
                if (!many && std::isfinite(record.values().lengths[p])) {
                    const double metres =
                        std::clamp<double>(record.values().lengths[p], 0, LENGTH_MARKER_CAP_M);
                    painter.setPen(QPen(PAIR_COLOURS[p], 0.8, Qt::DashLine));
                    painter.drawLine(plot.at(metres, axes.yMin), plot.at(metres, axes.yMax));
                }
            }
        }
    painter.restore();
}

void drawWireMapPlot(QPainter& painter, const QRectF& area, const MeasurementRecord& record,
                     const DetailedPlotTexts& texts)
{
    painter.setFont(fontOf(TITLE_POINTS, true));
    const double titleHeight = QFontMetricsF(painter.font()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignHCenter,
                     texts.wireMap);
    const QRectF box(area.left() + 20, area.top() + titleHeight + 6, area.width() - 30,
                     area.height() - titleHeight - 12);
    const double rowStep = box.height() / 8;
    const double columnStep = box.width() / 9;
    const auto rowY = [&](int w) { return box.top() + (w + 0.5) * rowStep; };
    painter.setFont(fontOf(LABEL_POINTS));
    for (int w = 0; w < 8; ++w)
        painter.drawText(QRectF(area.left(), rowY(w) - rowStep / 2, 16, rowStep),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(w + 1));
    const bool measured = record.flags & FLAG_WIREMAP;
    const QColor colour = measured ? QColor(0, 0, 255) : QColor(180, 180, 180);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.4));
    for (int w = 0; w < 8; ++w)
        painter.drawLine(QPointF(box.left(), rowY(w)), QPointF(box.right(), rowY(w)));
    if (measured) {
        const WireMapCells m = wireMapForDrawing(record.values().wireMap);
        for (int a = 0; a < 8; ++a) {
            const double x = box.left() + (a + 1) * columnStep;
            if (isBreak(m[a * 8 + a])) {
                painter.setPen(QPen(Qt::white, 3));
                painter.drawLine(QPointF(x + 2, rowY(a)), QPointF(x + columnStep - 2, rowY(a)));
                painter.setPen(QPen(LIMIT_COLOUR, 1.2));
                painter.drawLine(QPointF(x + columnStep / 2 - 3, rowY(a) - 3),
                                 QPointF(x + columnStep / 2 + 3, rowY(a) + 3));
                painter.drawLine(QPointF(x + columnStep / 2 - 3, rowY(a) + 3),
                                 QPointF(x + columnStep / 2 + 3, rowY(a) - 3));
            }
            for (int n = a + 1; n < 8; ++n) {
                if (!isConnection(m[a * 8 + n]))
                    continue;
                painter.setPen(QPen(colour, 1.4));
                painter.setBrush(colour);
                painter.drawLine(QPointF(x, rowY(a)), QPointF(x, rowY(n)));
                painter.drawEllipse(QPointF(x, rowY(a)), 2, 2);
                painter.drawEllipse(QPointF(x, rowY(n)), 2, 2);
            }
        }
    }
    painter.restore();
}

} // namespace

void drawDetailedPlot(QPainter& painter, const QRectF& area, PictureKind kind,
                      std::span<const PlottedRecord> records, const CablingStandard& standard,
                      const DetailedPlotTexts& texts, const std::string& decimalSeparator)
{
    switch (kind) {
    case PictureKind::WireMap: {
        // The wire map shows one report: the last that measured it.
        const MeasurementRecord* shown = nullptr;
        for (const PlottedRecord& plotted : records)
            if (plotted.record->flags & FLAG_WIREMAP)
                shown = plotted.record;
        drawWireMapPlot(painter, area, shown ? *shown : MeasurementRecord{}, texts);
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
                      const RecordMargins& margins, const DetailedPlotTexts& texts,
                      const std::string& decimalSeparator)
{
    const PlottedRecord one{&record, &margins, false};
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
    t.pairs = {QStringLiteral("TX"), QStringLiteral("RX"), QStringLiteral("BI3"), QStringLiteral("BI4")};
    t.marginAt = loadText("STR_SUMMARY_MARGINAT", language);
    t.notMatched = loadText("STR_SUMMARY_NOTMATCHED", language);
    return t;
}

} // namespace kv
