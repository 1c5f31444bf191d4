/*
 * Draws measured values into pictures that already hold their frames. Each function paints through
 * a Canvas on the caller's image; PlotMapping turns samples into pixels, while the wire map uses
 * fixed steps of 30. The wire map is cleared first, whereas length and frequency curves are laid
 * over what is already there.
 */
#include "view/GraphPlots.h"

#include "view/Canvas.h"
#include "view/GraphFrames.h"
#include "view/GraphGeometry.h"

#include <cmath>

namespace kv {

void PlotWireMap(QImage& picture, const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap)
{
    Canvas canvas(picture);
    // The wire map shows one record: start again from a clear picture.
    EraseWireMap(canvas);
    // Below the first connection in a column the cells are zeroed: with (0, 3) and (1, 3) both
    // connected, only the first gets a connector.
    const WireMap m = WireMapForDrawing(wireMap);
    DrawWireLines(canvas);
    for (int a = 0; a < 8; ++a) {
        const int column = 30 * a + 60;
        const int row = 30 * a + 20;
        if (IsBreak(m[a * 8 + a])) {
            canvas.SetPenColour(BREAK_COLOUR);
            // Recolours part of the wire's line, so it follows DrawWireLines. For a = 2 it covers
            // columns 121 to 149 on row 80.
            canvas.MoveTo(column + 1, row);
            canvas.LineTo(column + 30, row);
        }
        // Looks only right of the diagonal; mirrored cells below it draw nothing.
        for (int n = a + 1; n < 8; ++n) {
            if (!IsConnection(m[a * 8 + n]))
                continue;
            const int toRow = 30 * n + 20;
            canvas.SetPen(CURVE_COLOUR, 2);
            canvas.MoveTo(column, row);
            canvas.LineTo(column, toRow);
            // A thick dot at each end of the connector.
            canvas.SetPenWidth(3);
            // Two strokes three rows apart, with a pen 3 wide, join into one dot.
            for (const int y : {row - 2, row + 1, toRow - 2, toRow + 1}) {
                canvas.MoveTo(column - 3, y);
                canvas.LineTo(column + 2, y);
            }
            canvas.SetPenWidth(2);
        }
    }
    canvas.SetPenWidth(1);
}

void PlotLength(QImage& picture, int pageHeight, const MeasurementRecord& record)
{
    Canvas canvas(picture);
    const PlotMapping map(canvas.Width(), pageHeight);
    // TraceX divides by this factor; a value outside 1 to 2, or not a number, gives way to the
    // default.
    const double velocityFactor = PlotVelocityFactor(record.velocityFactor);
    const int right = canvas.Width() - STRIP_MARGIN;
    for (int p = 0; p < PAIR_COUNT; ++p) {
        const auto& trace = record.lengthTrace[p];
        canvas.SetPen(CURVE_COLOUR, 2);
        canvas.SetBrushWhite();
        canvas.MoveTo(STRIP_LEFT, map.TraceY(p, trace[0]));
        for (int k = 1; k < TRACE_SAMPLES; ++k) {
            const int x = map.TraceX(k, velocityFactor);
            // x grows with k, so the first sample outside ends the trace. At factor 1.0 and a
            // strip 600 pixels across, a step is 5.95 pixels and sample 101 is the first left out.
            if (x > right)
                break; // samples past the strip's right edge are left out
            canvas.LineTo(x, map.TraceY(p, trace[k]));
        }
        // A length that is not a number has no place on the scale.
        if (!std::isnan(record.lengths[p])) {
            // Lengths above LENGTH_MARKER_CAP_M are marked at the cap.
            const int x = map.LengthMarkerX(record.lengths[p]);
            canvas.SetPen(MARKER_COLOUR, 2);
            canvas.MoveTo(x, map.strips.Top(p));
            canvas.LineTo(x, map.strips.Bottom(p));
        }
        canvas.SetPenWidth(1);
    }
}

void PlotCurves(QImage& picture, int pageHeight, const FrequencyCurves& curves,
                std::span<const LimitPoint> limits, bool halfDecibels)
{
    Canvas canvas(picture);
    const PlotMapping map(canvas.Width(), pageHeight);
    for (int p = 0; p < PAIR_COUNT; ++p) {
        const auto& samples = curves[p];
        canvas.SetPen(CURVE_COLOUR, 2);
        canvas.SetBrushWhite();
        canvas.MoveTo(map.CurveX(0), map.CurveY(p, samples[0]));
        // CurveY clamps samples to -DECIBEL_RANGE to 0.
        for (int k = 1; k < FREQUENCY_SAMPLES; ++k)
            canvas.LineTo(map.CurveX(k), map.CurveY(p, samples[k]));

        if (!limits.empty()) {
            canvas.SetPen(MARKER_COLOUR, 2);
            // Starts at 0 for half decibels, otherwise at -DECIBEL_RANGE. Points are joined in
            // list order, so they need rising frequencies.
            canvas.MoveTo(map.CurveX(0), map.LimitStartY(p, halfDecibels));
            for (const LimitPoint& point : limits)
                canvas.LineTo(map.LimitX(point.frequency), map.LimitY(p, point.limit, halfDecibels));
        }
        canvas.SetPenWidth(1);
    }
}

} // namespace kv
