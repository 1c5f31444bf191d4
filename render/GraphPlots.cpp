/*
 * Draws one record's measurements into a picture as pen moves and lines on a Canvas. plotLength
 * and plotCurves get their coordinates from a PlotMapping made of the canvas width and the page
 * height, and they add to what is already there, so that several records overlay each other.
 * plotWireMap erases first and works on a fixed grid of its own.
 */
#include "render/GraphPlots.h"

#include "model/WireMap.h"
#include "present/GraphGeometry.h"
#include "render/Canvas.h"
#include "render/GraphFrames.h"

#include <cmath>

namespace kv {

void plotWireMap(QImage& picture, const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap)
{
    Canvas canvas(picture);
    // The wire map shows one record: start again from a clear picture.
    eraseWireMap(canvas);
    const WireMapCells m = wireMapForDrawing(wireMap);
    drawWireLines(canvas);
    for (int a = 0; a < 8; ++a) {
        // Each wire has its own column and row, 30 apart: wire 0 is at x 60, y 20 and wire 7 at x
        // 270, y 230. The cell a * 8 + a lies on the diagonal and tells of a break.
        const int column = 30 * a + 60;
        const int row = 30 * a + 20;
        if (isBreak(m[a * 8 + a])) {
            canvas.setPenColour(BREAK_COLOUR);
            canvas.moveTo(column + 1, row);
            canvas.lineTo(column + 30, row);
        }
        // Only cells past the diagonal are read, so each pair of wires is looked at once. For a =
        // 1 and n = 3 the cell is 11, and the connector runs down column 90 from row 50 to row
        // 110.
        for (int n = a + 1; n < 8; ++n) {
            if (!isConnection(m[a * 8 + n]))
                continue;
            const int toRow = 30 * n + 20;
            canvas.setPen(CURVE_COLOUR, 2);
            canvas.moveTo(column, row);
            canvas.lineTo(column, toRow);
            // A thick dot at each end of the connector.
            canvas.setPenWidth(3);
            // Two strokes three rows apart, each three thick, join into one dot: an end at row 50
            // gets strokes at 48 and 51.
            for (const int y : {row - 2, row + 1, toRow - 2, toRow + 1}) {
                canvas.moveTo(column - 3, y);
                canvas.lineTo(column + 2, y);
            }
            canvas.setPenWidth(2);
        }
    }
    canvas.setPenWidth(1);
}

void plotLength(QImage& picture, int pageHeight, const MeasurementRecord& record)
{
    Canvas canvas(picture);
    const PlotMapping map(canvas.width(), pageHeight);
    const double velocityFactor = usedVelocityFactor(record.velocityFactor);
    const int right = canvas.width() - STRIP_MARGIN;
    for (int p = 0; p < PAIR_COUNT; ++p) {
        const auto& trace = record.values().lengthTrace[p];
        canvas.setPen(CURVE_COLOUR, 2);
        canvas.setBrushWhite();
        // The first sample sits on the strip's left edge, and the loop joins the others to it.
        canvas.moveTo(STRIP_LEFT, map.traceY(p, trace[0]));
        for (int k = 1; k < TRACE_SAMPLES; ++k) {
            const int x = map.traceX(k, velocityFactor);
            // Leaving the loop, rather than skipping the sample, relies on x not falling as k
            // grows.
            if (x > right)
                break; // samples past the strip's right edge are left out
            canvas.lineTo(x, map.traceY(p, trace[k]));
        }
        // A length that is not a number has no place on the scale.
        if (!std::isnan(record.values().lengths[p])) {
            const int x = map.lengthMarkerX(record.values().lengths[p]);
            canvas.setPen(MARKER_COLOUR, 2);
            canvas.moveTo(x, map.strips.top(p));
            canvas.lineTo(x, map.strips.bottom(p));
        }
        canvas.setPenWidth(1);
    }
}

// The flag reaches only the heights of the limit line. The samples are plotted as stored in both
// cases, so it is the limit that has to be brought to their unit.
void plotCurves(QImage& picture, int pageHeight, const FrequencyCurves& curves,
                std::span<const LimitPoint> limits, bool halfDecibels)
{
    Canvas canvas(picture);
    const PlotMapping map(canvas.width(), pageHeight);
    for (int p = 0; p < PAIR_COUNT; ++p) {
        const auto& samples = curves[p];
        canvas.setPen(CURVE_COLOUR, 2);
        canvas.setBrushWhite();
        canvas.moveTo(map.curveX(0), map.curveY(p, samples[0]));
        for (int k = 1; k < FREQUENCY_SAMPLES; ++k)
            canvas.lineTo(map.curveX(k), map.curveY(p, samples[k]));

        if (!limits.empty()) {
            canvas.setPen(MARKER_COLOUR, 2);
            // The same limits are drawn in each pair's strip, joined in the order of the span,
            // from a start at the first sample's x.
            canvas.moveTo(map.curveX(0), map.limitStartY(p, halfDecibels));
            for (const LimitPoint& point : limits)
                canvas.lineTo(map.limitX(point.frequency), map.limitY(p, point.limit, halfDecibels));
        }
        canvas.setPenWidth(1);
    }
}

} // namespace kv
