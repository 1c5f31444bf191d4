// Re-drawing the four pictures for a file node of 700 reports at the window's designed size (empty
// frames, then every report's plots), measured against stroking the same polylines with QPainter
// alone on pictures of the same size.

#include "bench/BenchApplication.h"
#include "bench/Cables.h"
#include "model/Standards.h"
#include "model/WireMap.h"
#include "present/GraphGeometry.h"
#include "render/GraphPictures.h"
#include "texts/TextTables.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Compares two ways of painting the plots of REPORTS records on four page-sized pictures. One
// calls clearGraphs and then drawGraphs for each record; the other first turns the records into
// strokes with strokesOf and times only QPainter painting them, without frames. Both take their
// records from fileNode and count reports as items, so their rates can be set side by side.
constexpr int REPORTS = 700;

const QSize PAGE(kv::DESIGNED_PAGE_SIZE.width, kv::DESIGNED_PAGE_SIZE.height);

std::vector<kv::MeasurementRecord> fileNode()
{
    return bench::cables(REPORTS);
}

void BM_RedrawFileNode(benchmark::State& state)
{
    const std::vector<kv::MeasurementRecord> records = fileNode();
    const kv::InterfaceTexts texts = kv::interfaceTexts(kv::Language::English);
    const kv::CablingStandard& standard = kv::standardAt(0);
    kv::GraphPictures pictures;
    for (auto _ : state) {
        // Clearing is part of each timed pass; without it the plots of one pass would be drawn
        // over those of the last.
        kv::clearGraphs(pictures, kv::GraphSizes{PAGE, PAGE, PAGE, PAGE, PAGE.height()}, texts);
        for (const kv::MeasurementRecord& r : records)
            kv::drawGraphs(pictures, PAGE.height(), r, standard);
        // constBits does not detach the image as bits could, so no copy of the pixels enters the
        // timed loop.
        benchmark::DoNotOptimize(pictures.next.constBits());
    }
    state.SetItemsProcessed(state.iterations() * REPORTS);
}
BENCHMARK(BM_RedrawFileNode)->Unit(benchmark::kMillisecond);

// The polylines the plots consist of, in picture coordinates, with their pens.
struct Stroke
{
    int picture; // 0 wire map, 1 length, 2 NEXT, 3 attenuation
    QColor colour;
    int width;
    QPolygon points;
};

// Strokes come out report by report, so neighbouring entries belong to different pictures and each
// one carries its picture's index.
std::vector<Stroke> strokesOf(const std::vector<kv::MeasurementRecord>& records)
{
    const kv::PlotMapping map(PAGE.width(), PAGE.height());
    const kv::CablingStandard& standard = kv::standardAt(0);
    std::vector<Stroke> strokes;
    for (const kv::MeasurementRecord& r : records) {
        for (int w = 0; w < 8; ++w)
            strokes.push_back({0, Qt::blue, 2,
                               QPolygon({QPoint(30, 20 + 30 * w), QPoint(PAGE.width() - 30, 20 + 30 * w)})});
        // The cells are read as 8 rows of 8. Taking only b > a skips the diagonal and draws a
        // connection once: a = 0, b = 2 reads cell 2 and gives a line at x = 60 from y = 20 to y =
        // 80.
        const kv::WireMapCells m = kv::wireMapForDrawing(r.values().wireMap);
        for (int a = 0; a < 8; ++a)
            for (int b = a + 1; b < 8; ++b)
                if (kv::isConnection(m[a * 8 + b]))
                    strokes.push_back(
                        {0, Qt::blue, 2,
                         QPolygon({QPoint(30 * a + 60, 30 * a + 20), QPoint(30 * a + 60, 30 * b + 20)})});
        for (int p = 0; p < kv::PAIR_COUNT; ++p) {
            QPolygon trace{QPoint(30, map.traceY(p, r.values().lengthTrace[p][0]))};
            // The trace ends before the first sample that would fall within 30 pixels of the right
            // edge.
            for (int k = 1; k < kv::TRACE_SAMPLES && map.traceX(k, r.velocityFactor) <= PAGE.width() - 30;
                 ++k)
                trace << QPoint(map.traceX(k, r.velocityFactor), map.traceY(p, r.values().lengthTrace[p][k]));
            strokes.push_back({1, Qt::blue, 2, trace});
            const int x = map.lengthMarkerX(r.values().lengths[p]);
            strokes.push_back(
                {1, Qt::red, 2, QPolygon({QPoint(x, map.strips.top(p)), QPoint(x, map.strips.bottom(p))})});
            // One flag picks the samples, the limits and the picture together: false gives NEXT on
            // picture 2, true attenuation on picture 3.
            for (const bool half : {false, true}) {
                const auto& samples = half ? r.values().attenuation[p] : r.values().next[p];
                QPolygon curve;
                for (int k = 0; k < kv::FREQUENCY_SAMPLES; ++k)
                    curve << QPoint(map.curveX(k), map.curveY(p, samples[k]));
                strokes.push_back({half ? 3 : 2, Qt::blue, 2, curve});
                QPolygon limit{QPoint(map.curveX(0), map.limitStartY(p, half))};
                for (const kv::LimitPoint& point :
                     half ? standard.attenuationLimits() : standard.nextLimits())
                    limit << QPoint(map.limitX(point.frequency), map.limitY(p, point.limit, half));
                strokes.push_back({half ? 3 : 2, Qt::red, 2, limit});
            }
        }
    }
    return strokes;
}

// Each polyline in one call: as its segments (argument 0, the quicker way for pens wider than one
// pixel) or as a polyline with joins (argument 1).
void BM_StrokesAlone(benchmark::State& state)
{
    const bool polylines = state.range(0) == 1;
    const std::vector<Stroke> strokes = strokesOf(fileNode());
    // Entry i holds the segments of strokes[i], and the timed loop relies on that shared index. A
    // stroke of n points gives n - 1 segments.
    std::vector<QList<QLine>> segments;
    for (const Stroke& s : strokes) {
        QList<QLine> lines;
        for (qsizetype i = 1; i < s.points.size(); ++i)
            lines << QLine(s.points[i - 1], s.points[i]);
        segments.push_back(lines);
    }
    // The four copies share one pixel buffer until written to; fill detaches them here, before the
    // timing starts.
    std::vector<QImage> images(4, QImage(PAGE, QImage::Format_RGB32));
    for (QImage& image : images)
        image.fill(Qt::white);
    for (auto _ : state) {
        // All four painters stay open through a pass because the strokes switch between pictures;
        // opening and closing them is timed too.
        QPainter painters[4];
        for (std::size_t i = 0; i < images.size(); ++i)
            painters[i].begin(&images[i]);
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            const Stroke& s = strokes[i];
            QPen pen(s.colour, s.width, Qt::SolidLine, Qt::FlatCap);
            pen.setCosmetic(true);
            painters[s.picture].setPen(pen);
            if (polylines)
                painters[s.picture].drawPolyline(s.points);
            else
                painters[s.picture].drawLines(segments[i]);
        }
        for (QPainter& painter : painters)
            painter.end();
        benchmark::DoNotOptimize(images[2].constBits());
    }
    state.SetItemsProcessed(state.iterations() * REPORTS);
}
BENCHMARK(BM_StrokesAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

KABVIEW_BENCHMARK_MAIN(QGuiApplication)
