#pragma once
// Geometry of the measurement pictures: the four strips and where a value lands in pixels.
// Every real coordinate becomes a pixel by truncation toward zero. Each mapping multiplies its exact
// factors before it divides once, so that a value whose place falls exactly on a pixel boundary
// (a sample of -70 on a strip's bottom edge) stays on that pixel instead of landing one short.

#include "model/MeasurementRecord.h"

#include <array>
#include <cstdint>

namespace kv {

struct PixelSize
{
    int width;
    int height;
};

// Size of the picture pages in the window at its designed size: the client area of 1153 x 616 below
// the menu bar, less the tree panel (157), the splitter (4) and the tab widget's row and frame.
constexpr PixelSize DESIGNED_PAGE_SIZE{988, 589};

// Metres per sample of a length trace when the signal travels at the speed of light.
constexpr double SAMPLE_DISTANCE_M = 2.99792458;
// Scale of the length axis: the 128 trace samples span 128 * 2.99792458 / 1.27, just over 302 m.
constexpr double LENGTH_AXIS_FACTOR = 1.27;
// Longest length a marker shows, metres.
constexpr int LENGTH_MARKER_CAP_M = 302;

constexpr int STRIP_LEFT = 30;    // strips, wire lines and scales start here
constexpr int STRIP_MARGIN = 30;  // and end this far from the right edge
constexpr int DECIBEL_RANGE = 70; // NEXT and attenuation strips span 0 down to -70

// Truncation toward zero of a computed coordinate. Out-of-range values (also from broken input)
// are held far outside any picture so that the conversion is always defined; NaN gives 0.
int truncPixel(double v);

// Height b of each strip for a page height Hp: max(1, (Hp - 20) / 4 - 30), integer division.
int stripHeight(int pageHeight);

// The four strips of the Length, NEXT and Attenuation pictures, pair i in strip i.
struct StripGeometry
{
    int b; // StripHeight

    explicit StripGeometry(int pageHeight) : b(stripHeight(pageHeight)) {}
    int top(int i) const { return 20 + i * (b + 30); }
    int bottom(int i) const { return top(i) + b; }

    // A NEXT value (dB) or attenuation value (half dB) v: 0 on the top edge, -70 on the bottom edge.
    double decibelY(int i, double v) const { return top(i) - v * b / DECIBEL_RANGE; }
    // A decibel grid line g dB above the bottom edge.
    double gridY(int i, int g) const { return bottom(i) - double(g) * b / DECIBEL_RANGE; }
    // A length trace sample v: 0 on the bottom edge, 256 units to the strip's height.
    double traceY(int i, double v) const { return bottom(i) - v * b / 256; }
};

// The distance scale: ticks every 10 m, j = 1 to 29 ("10" to "290").
int lengthTickCount();
double lengthTickX(int j, int width);
// The frequency scale: ticks every 10 mHz (5 samples), j = 1 to 19 ("10" to "190"); the curves
// lie one pixel right of the scale.
int frequencyTickCount();
double frequencyTickX(int j, int width);

// Where a record's plots land. All pixel results are truncated.
struct PlotMapping
{
    int width;
    StripGeometry strips;

    PlotMapping(int pictureWidth, int pageHeight) : width(pictureWidth), strips(pageHeight) {}

    // Column of trace sample k for a velocity factor.
    int traceX(int k, double velocityFactor) const;
    int traceY(int pair, std::int8_t v) const { return truncPixel(strips.traceY(pair, v)); }
    // Column of the length marker, the length capped at 302 m.
    int lengthMarkerX(double metres) const;
    // Start of the limit line: the lower left corner of the strip for NEXT, the upper for attenuation.
    int limitStartY(int pair, bool halfDecibels) const;
    // Column of NEXT or attenuation sample k.
    int curveX(int k) const;
    // Row of a NEXT or attenuation sample, clamped to -70..0.
    int curveY(int pair, std::int8_t v) const;
    // Column of a limit point at a frequency in hertz.
    int limitX(double frequencyHz) const;
    // Row of a limit in dB, unclamped; attenuation limits are doubled into the samples' half dB.
    int limitY(int pair, double limitDb, bool halfDecibels) const;
};

// The wire map as drawn: below the first connection of each column every entry is cleared, so a
// wire joined to a lower-numbered wire shows only that one connection.
using WireMapCells = std::array<std::uint8_t, WIREMAP_CELLS>;
WireMapCells wireMapForDrawing(const WireMapCells& wireMap);

} // namespace kv
