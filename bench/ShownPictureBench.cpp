// Re-drawing the one picture a page shows for a file node of 10,000 reports, at the window's
// designed size: the length, NEXT or attenuation page's empty frame and then every report's plot,
// measured against stroking the same polylines with QPainter alone.

#include "bench/BenchApplication.h"
#include "model/Standards.h"
#include "present/GraphGeometry.h"
#include "render/GraphFrames.h"
#include "render/GraphPlots.h"
#include "texts/TextTables.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Times the redrawing of a single page's picture from a generated file and, for comparison, bare
// QPainter strokes of the same curves, markers and limits. measuredFile feeds both benchmarks;
// redraw builds a frame and plots each record on it, while plotLines works out the points in
// advance so that only painting is timed. The benchmark argument is a ShownPage value and selects
// the same page on both sides.
constexpr int FILE_REPORTS = 10000;
constexpr int STANDARD = 0;

// The values travel through Arg as integers and are cast back in the benchmarks, so their order
// decides the page number in the results: 0 length, 1 NEXT, 2 attenuation.
enum ShownPage
{
    LENGTH_PAGE,
    NEXT_PAGE,
    ATTENUATION_PAGE
};

const QSize PAGE_SIZE(kv::DESIGNED_PAGE_SIZE.width, kv::DESIGNED_PAGE_SIZE.height);

// Rounds to the nearest whole number, halves away from zero. Clamping comes first because the
// result has 8 bits: 130.4 becomes 127, where a bare conversion of 130 would wrap to -126.
std::int8_t sample(double v)
{
    return std::int8_t(std::lround(std::clamp(v, -128.0, 127.0)));
}

// Measurements of cables 10 to 90 m long: the length traces fade from the near end with an echo
// at the far end, NEXT climbs with frequency and the attenuation grows with length and frequency,
// all with a little measuring noise.
std::vector<kv::MeasurementRecord> measuredFile()
{
    // The fixed seed makes each call within a run return the same measurements, so both benchmarks
    // work on equal data.
    std::minstd_rand random(2024);
    std::uniform_real_distribution<double> metres(10.0, 90.0);
    std::normal_distribution<double> noise(0.0, 2.0);
    std::vector<kv::MeasurementRecord> file(FILE_REPORTS);
    for (kv::MeasurementRecord& r : file) {
        r.flags = kv::FLAG_LENGTH | kv::FLAG_NEXT | kv::FLAG_ATTENUATION;
        const double cable = metres(random);
        for (int p = 0; p < kv::PAIR_COUNT; ++p) {
            r.editValues().lengths[p] = float(cable + 0.5 * p);
            // The cable's end as a position in samples, usually between two of them. The echo
            // below peaks at 60 there and has fallen to 30 one sample away, while the near-end
            // pulse falls from 100 at k = 0 to about 67 at k = 1.
            const double echoAt = r.values().lengths[p] * r.velocityFactor / kv::SAMPLE_DISTANCE_M;
            for (int k = 0; k < kv::TRACE_SAMPLES; ++k)
                r.editValues().lengthTrace[p][k] =
                    sample(100 * std::exp(-0.4 * k) + 60 / (1 + (k - echoAt) * (k - echoAt)) + noise(random));
            for (int k = 0; k < kv::FREQUENCY_SAMPLES; ++k) {
                // Before noise, NEXT starts at -65 and reaches -53 at k = 9. Attenuation for a 50
                // m cable is -20 at k = 25, from -2 times the root of 100.
                r.editValues().next[p][k] = sample(-65 + 12 * std::log10(1.0 + k) + noise(random));
                r.editValues().attenuation[p][k] =
                    sample(-cable / 25 * std::sqrt(4.0 * k) + noise(random) / 2);
            }
        }
    }
    return file;
}

// Replaces the picture with a new frame before plotting, so nothing of an earlier pass remains.
// The texts are built on the first call and kept for later ones.
void redraw(QImage& picture, ShownPage page, const std::vector<kv::MeasurementRecord>& file)
{
    static const kv::InterfaceTexts texts = kv::interfaceTexts(kv::Language::English);
    const int pageHeight = PAGE_SIZE.height();
    const kv::CablingStandard& standard = kv::standardAt(STANDARD);
    if (page == LENGTH_PAGE) {
        picture = kv::lengthFrame(PAGE_SIZE, pageHeight, texts.pairNames, 1);
        for (const kv::MeasurementRecord& r : file)
            kv::plotLength(picture, pageHeight, r);
        return;
    }
    // This flag must choose labels, samples and limits alike, or curves would be plotted against
    // the other page's limits.
    const bool attenuation = page == ATTENUATION_PAGE;
    picture = kv::decibelFrame(PAGE_SIZE, pageHeight, texts.pairLinkNames,
                               attenuation ? kv::ATTENUATION_LABEL_POINTS : kv::NEXT_LABEL_POINTS, 1);
    for (const kv::MeasurementRecord& r : file)
        kv::plotCurves(picture, pageHeight, attenuation ? r.values().attenuation : r.values().next,
                       attenuation ? standard.attenuationLimits() : standard.nextLimits(), attenuation);
}

void BM_RedrawShownPicture(benchmark::State& state)
{
    const ShownPage page = ShownPage(state.range(0));
    const std::vector<kv::MeasurementRecord> file = measuredFile();
    QImage picture;
    for (auto _ : state) {
        redraw(picture, page, file);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * FILE_REPORTS);
}
BENCHMARK(BM_RedrawShownPicture)
    ->ArgName("page")
    ->Arg(LENGTH_PAGE)
    ->Arg(NEXT_PAGE)
    ->Arg(ATTENUATION_PAGE)
    ->Unit(benchmark::kMillisecond);

// One polyline of a plot with its pen: curves blue, markers and limit lines red, both 2 wide.
struct PlotLine
{
    bool red = false;
    QList<QLine> segments;
};

// Leaves out segments whose two ends fall on the same pixel: (30,5), (30,5), (32,6) gives one
// segment, not two. A line left without segments is still added.
void addPolyline(std::vector<PlotLine>& lines, bool red, const QPolygon& points)
{
    PlotLine line{red, {}};
    for (qsizetype i = 1; i < points.size(); ++i)
        if (points[i] != points[i - 1])
            line.segments.append(QLine(points[i - 1], points[i]));
    lines.push_back(line);
}

// The polylines the page's plots stroke, in picture coordinates, as the plotting code computes
// them.
std::vector<PlotLine> plotLines(ShownPage page, const std::vector<kv::MeasurementRecord>& file)
{
    const kv::PlotMapping map(PAGE_SIZE.width(), PAGE_SIZE.height());
    const kv::CablingStandard& standard = kv::standardAt(STANDARD);
    const bool attenuation = page == ATTENUATION_PAGE;
    std::vector<PlotLine> lines;
    for (const kv::MeasurementRecord& r : file) {
        for (int p = 0; p < kv::PAIR_COUNT; ++p) {
            QPolygon curve;
            QPolygon overlay;
            if (page == LENGTH_PAGE) {
                // The trace is mapped with the factor usedVelocityFactor returns, not with the
                // record's own field.
                const double velocityFactor = kv::usedVelocityFactor(r.velocityFactor);
                curve << QPoint(kv::STRIP_LEFT, map.traceY(p, r.values().lengthTrace[p][0]));
                for (int k = 1; k < kv::TRACE_SAMPLES; ++k) {
                    const int x = map.traceX(k, velocityFactor);
                    // Stops at the first sample past the right margin; the samples after it are
                    // not looked at.
                    if (x > PAGE_SIZE.width() - kv::STRIP_MARGIN)
                        break;
                    curve << QPoint(x, map.traceY(p, r.values().lengthTrace[p][k]));
                }
                const int x = map.lengthMarkerX(r.values().lengths[p]);
                overlay << QPoint(x, map.strips.top(p)) << QPoint(x, map.strips.bottom(p));
            } else {
                const auto& samples = attenuation ? r.values().attenuation[p] : r.values().next[p];
                for (int k = 0; k < kv::FREQUENCY_SAMPLES; ++k)
                    curve << QPoint(map.curveX(k), map.curveY(p, samples[k]));
                // The limit line begins at the x of the curve's first sample, ahead of the first
                // limit point.
                overlay << QPoint(map.curveX(0), map.limitStartY(p, attenuation));
                for (const kv::LimitPoint& point :
                     attenuation ? standard.attenuationLimits() : standard.nextLimits())
                    overlay << QPoint(map.limitX(point.frequency), map.limitY(p, point.limit, attenuation));
            }
            // The curve goes in before its overlay, so the red marker or limit is painted on top
            // of it.
            addPolyline(lines, false, curve);
            addPolyline(lines, true, overlay);
        }
    }
    return lines;
}

// QPainter alone: each polyline's segments in one call with its pen, on a white picture of the
// page's size; no frame.
void BM_ShownPictureStrokes(benchmark::State& state)
{
    const std::vector<PlotLine> lines = plotLines(ShownPage(state.range(0)), measuredFile());
    QImage picture(PAGE_SIZE, QImage::Format_RGB32);
    // Filled once only: later passes paint the same strokes over themselves, and clearing stays
    // out of the time.
    picture.fill(Qt::white);
    QPen blue(kv::CURVE_COLOUR, 2, Qt::SolidLine, Qt::FlatCap);
    QPen red(kv::MARKER_COLOUR, 2, Qt::SolidLine, Qt::FlatCap);
    // A cosmetic pen keeps its width of 2 pixels under any painter transformation.
    blue.setCosmetic(true);
    red.setCosmetic(true);
    for (auto _ : state) {
        QPainter painter(&picture);
        for (const PlotLine& line : lines) {
            painter.setPen(line.red ? red : blue);
            painter.drawLines(line.segments);
        }
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
    // Counts reports, not lines, to match the rate of BM_RedrawShownPicture.
    state.SetItemsProcessed(state.iterations() * FILE_REPORTS);
}
BENCHMARK(BM_ShownPictureStrokes)
    ->ArgName("page")
    ->Arg(LENGTH_PAGE)
    ->Arg(NEXT_PAGE)
    ->Arg(ATTENUATION_PAGE)
    ->Unit(benchmark::kMillisecond);

} // namespace

KABVIEW_BENCHMARK_MAIN(QGuiApplication)
