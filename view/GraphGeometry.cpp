#include "view/GraphGeometry.h"

#include "model/Standards.h"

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
double Span(int width)
{
    return double(width) - STRIP_LEFT - STRIP_MARGIN;
}

} // namespace

int TruncPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT));
}

int StripHeight(int pageHeight)
{
    // C++ integer division truncates toward zero, also for pages lower than 20 pixels. Heights far
    // beyond any screen are held where the rows of four strips still fit an int.
    const int page = std::clamp(pageHeight, -(1 << 24), 1 << 24);
    return std::max(1, (page - 20) / 4 - 30);
}

int LengthTickCount()
{
    const int n = static_cast<int>(TRACE_SAMPLES * SAMPLE_DISTANCE_M / LENGTH_AXIS_FACTOR); // 302 m
    return n / 10 - 1;
}

double LengthTickX(int j, int width)
{
    // j * 10 m at 1.27 / 2.99792458 samples per metre.
    return STRIP_LEFT +
           j * 10 * LENGTH_AXIS_FACTOR * Span(width) / (SAMPLE_DISTANCE_M * LENGTH_STRIP_SAMPLES);
}

int FrequencyTickCount()
{
    const int m = static_cast<int>(FREQUENCY_SPAN_HZ * 1e-7); // 20 intervals of 10 MHz
    return m - 1;
}

double FrequencyTickX(int j, int width)
{
    const int samplesPerTick = FREQUENCY_SAMPLES / (FrequencyTickCount() + 1);
    return STRIP_LEFT + j * samplesPerTick * Span(width) / FREQUENCY_SAMPLES;
}

int PlotMapping::TraceX(int k, double velocityFactor) const
{
    return TruncPixel(k * LENGTH_AXIS_FACTOR * Span(width) / (velocityFactor * LENGTH_STRIP_SAMPLES) +
                      STRIP_LEFT);
}

int PlotMapping::LengthMarkerX(double metres) const
{
    const double shown = metres >= LENGTH_MARKER_CAP_M ? LENGTH_MARKER_CAP_M : metres;
    return TruncPixel(shown * LENGTH_AXIS_FACTOR * Span(width) / (SAMPLE_DISTANCE_M * LENGTH_STRIP_SAMPLES) +
                      STRIP_LEFT);
}

int PlotMapping::CurveX(int k) const
{
    return TruncPixel(k * Span(width) / FREQUENCY_SAMPLES + CURVE_LEFT);
}

int PlotMapping::CurveY(int pair, std::int8_t v) const
{
    const int clamped = std::clamp(int(v), -DECIBEL_RANGE, 0);
    return TruncPixel(strips.DecibelY(pair, clamped));
}

int PlotMapping::LimitX(double frequencyHz) const
{
    // The 100 samples of (W - 60) / 100 pixels each span 200 MHz.
    return TruncPixel(frequencyHz * Span(width) / FREQUENCY_SPAN_HZ + CURVE_LEFT);
}

int PlotMapping::LimitY(int pair, double limitDb, bool halfDecibels) const
{
    return TruncPixel(strips.DecibelY(pair, halfDecibels ? 2 * limitDb : limitDb));
}

int PlotMapping::LimitStartY(int pair, bool halfDecibels) const
{
    return TruncPixel(strips.DecibelY(pair, halfDecibels ? 0 : -DECIBEL_RANGE));
}

WireMap WireMapForDrawing(const WireMap& wireMap)
{
    WireMap m = wireMap;
    for (int c = 0; c < 8; ++c) {
        int r = 0;
        while (r < 8 && !IsConnection(wireMap[r * 8 + c]))
            ++r;
        for (++r; r < 8; ++r)
            m[r * 8 + c] = 0;
    }
    return m;
}

double PlotVelocityFactor(double velocityFactor)
{
    return velocityFactor >= 1.0 && velocityFactor <= 2.0 ? velocityFactor : DEFAULT_VELOCITY_FACTOR;
}

} // namespace kv
