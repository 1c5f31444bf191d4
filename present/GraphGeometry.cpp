#include "present/GraphGeometry.h"

#include "model/Standards.h"
#include "model/WireMap.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Far outside any picture, yet every coordinate computed from it still fits an int.
constexpr double PIXEL_LIMIT = 1 << 24;

constexpr int CURVE_LEFT = STRIP_LEFT + 1; // the curves lie one pixel right of the scale

// The length strip is 128 samples long; trace sample k lies at k * 1.27 / velocityFactor of them.
constexpr int LENGTH_STRIP_SAMPLES = TRACE_SAMPLES;

// Width of the strips' inside in pixels: W - 60.
double span(int width)
{
    return double(width) - STRIP_LEFT - STRIP_MARGIN;
}

} // namespace

int truncPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT));
}

int stripHeight(int pageHeight)
{
    // C++ integer division truncates toward zero, also for pages lower than 20 pixels. Heights far
    // beyond any screen are held where the rows of four strips still fit an int.
    const int page = std::clamp(pageHeight, -(1 << 24), 1 << 24);
    return std::max(1, (page - 20) / 4 - 30);
}

int lengthTickCount()
{
    const int n = static_cast<int>(TRACE_SAMPLES * SAMPLE_DISTANCE_M / LENGTH_AXIS_FACTOR); // 302 m
    return n / 10 - 1;
}

double lengthTickX(int j, int width)
{
    // j * 10 m at 1.27 / 2.99792458 samples per metre.
    return STRIP_LEFT +
           j * 10 * LENGTH_AXIS_FACTOR * span(width) / (SAMPLE_DISTANCE_M * LENGTH_STRIP_SAMPLES);
}

int frequencyTickCount()
{
    const int m = static_cast<int>(FREQUENCY_SPAN_HZ * 1e-7); // 20 intervals of 10 MHz
    return m - 1;
}

double frequencyTickX(int j, int width)
{
    const int samplesPerTick = FREQUENCY_SAMPLES / (frequencyTickCount() + 1);
    return STRIP_LEFT + j * samplesPerTick * span(width) / FREQUENCY_SAMPLES;
}

int PlotMapping::traceX(int k, double velocityFactor) const
{
    return truncPixel(k * LENGTH_AXIS_FACTOR * span(width) / (velocityFactor * LENGTH_STRIP_SAMPLES) +
                      STRIP_LEFT);
}

int PlotMapping::lengthMarkerX(double metres) const
{
    const double shown = metres >= LENGTH_MARKER_CAP_M ? LENGTH_MARKER_CAP_M : metres;
    return truncPixel(shown * LENGTH_AXIS_FACTOR * span(width) / (SAMPLE_DISTANCE_M * LENGTH_STRIP_SAMPLES) +
                      STRIP_LEFT);
}

int PlotMapping::curveX(int k) const
{
    return truncPixel(k * span(width) / FREQUENCY_SAMPLES + CURVE_LEFT);
}

int PlotMapping::curveY(int pair, std::int8_t v) const
{
    const int clamped = std::clamp(int(v), -DECIBEL_RANGE, 0);
    return truncPixel(strips.decibelY(pair, clamped));
}

int PlotMapping::limitX(double frequencyHz) const
{
    // The 100 samples of (W - 60) / 100 pixels each span 200 MHz.
    return truncPixel(frequencyHz * span(width) / FREQUENCY_SPAN_HZ + CURVE_LEFT);
}

int PlotMapping::limitY(int pair, double limitDb, bool halfDecibels) const
{
    return truncPixel(strips.decibelY(pair, halfDecibels ? 2 * limitDb : limitDb));
}

int PlotMapping::limitStartY(int pair, bool halfDecibels) const
{
    return truncPixel(strips.decibelY(pair, halfDecibels ? 0 : -DECIBEL_RANGE));
}

WireMapCells wireMapForDrawing(const WireMapCells& wireMap)
{
    WireMapCells m = wireMap;
    for (int c = 0; c < 8; ++c) {
        int r = 0;
        while (r < 8 && !isConnection(wireMap[r * 8 + c]))
            ++r;
        for (++r; r < 8; ++r)
            m[r * 8 + c] = 0;
    }
    return m;
}

} // namespace kv
