// The certificate of a job of 700 cables (a summary, then a page per cable), in pages per second with
// one thread and two, with the peak memory, next to drawing the same pages' plots alone into images:
// how much the PDF costs around its plots.

#include "bench/BenchApplication.h"
#include "bench/Cables.h"
#include "model/Margins.h"
#include "model/Standards.h"
#include "render/Certificate.h"
#include "render/DetailedPlot.h"
#include "texts/TextTables.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string_view>
#include <vector>

namespace {

constexpr int REPORTS = 700;

// The contents of the certificate of `records`, all from one file.
kv::CertificateContents job(const std::vector<kv::MeasurementRecord>& records)
{
    std::vector<kv::ReportToCertify> reports;
    for (std::size_t i = 0; i < records.size(); ++i)
        reports.push_back({"job.txt", "№" + std::to_string(i + 1), records[i], {}, {}});
    return kv::certificateContents({}, {{"job.txt", {}}}, std::move(reports));
}

// The certificate handed piece by piece to a sink that only counts its bytes, its pages drawn on
// state.range(0) threads; the process's peak memory so far beside it.
void BM_Certificate(benchmark::State& state)
{
    const kv::CertificateContents contents = job(bench::cables(REPORTS));
    kv::CertificateSetup setup;
    setup.date = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
    const int threads = int(state.range(0));
    std::size_t bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        bytes = 0;
        const bool whole = kv::writeCertificatePdf(
            contents, setup,
            [&bytes](std::string_view piece) {
                bytes += piece.size();
                return true;
            },
            threads,
            [&pages](int, int all) {
                pages = all;
                return true;
            });
        if (!whole)
            state.SkipWithError("the certificate was not written whole");
    }
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB"] = double(bytes) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mib"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Certificate)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Each cable's four plots alone, at the size they have on an A4 page, into an image at 150 dpi.
void BM_PlotsAlone(benchmark::State& state)
{
    std::vector<kv::MeasurementRecord> records = bench::cables(REPORTS);
    const kv::Evaluation evaluation{&kv::standardAt(0), true};
    std::vector<kv::RecordMargins> margins;
    for (kv::MeasurementRecord& r : records) {
        kv::evaluateRecord(r, evaluation);
        margins.push_back(kv::marginsOf(r, evaluation));
    }
    kv::DetailedPlotTexts texts;
    texts.pairs = {QStringLiteral("TX"), QStringLiteral("RX"), QStringLiteral("BI3"), QStringLiteral("BI4")};
    texts.marginAt = QStringLiteral("%1 dB at %2 MHz");
    const double scale = 150.0 / 72;
    QImage image(int(523 * scale), int(560 * scale), QImage::Format_RGB32);
    for (auto _ : state) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(scale, scale);
            for (std::size_t k = 0; k < kv::PICTURE_KINDS.size(); ++k)
                kv::drawDetailedPlot(painter, QRectF(double(k % 2) * 262, double(k / 2) * 280, 256, 274),
                                     kv::PICTURE_KINDS[k], records[i], *evaluation.standard, margins[i], {},
                                     texts, ".");
        }
    }
    state.counters["pages/s"] =
        benchmark::Counter(double(REPORTS) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlotsAlone)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

KABVIEW_BENCHMARK_MAIN(QGuiApplication)
