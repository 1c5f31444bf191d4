// Opening a large report file in the window, offscreen: a text file of nearly 256 MiB (about
// 40,000 reports) and a binary file of 40,000 records, dropped on the window as from the file
// manager. Measured: the longest wait of the window's event loop (the gap between ticks of a 5 ms
// timer) from the drop until the file is listed and selected, and on until its data text is whole;
// the time until the file is listed and selected, next to `kabview-cli json` on the same file, and the
// process's peak memory.

#include "bench/BenchApplication.h"
#include "bench/BenchRecords.h"
#include "files/ReportFile.h"
#include "files/ReportWriters.h"
#include "gui/MainWindow.h"
#include "gui/common/Dialogs.h"
#include "gui/files/FileOpening.h"
#include "gui/pages/DataPage.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int BINARY_RECORDS = 40000;
constexpr int DISTINCT_RECORDS = 64;
constexpr int TICK_MS = 5;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The distinct records in one form, written over and over up to `copies` times or the largest file
// the program opens, piece by piece so that the benchmark's own memory stays small; the path.
QString writeRepeated(const QString& name, kv::bench::ReportFormat format, int copies)
{
    const std::string unit = kv::bench::distinctReports(format, DISTINCT_RECORDS, 7);
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::uint64_t written = 0;
    for (int i = 0; i < copies && written + unit.size() <= kv::MAX_REPORT_FILE_SIZE; ++i) {
        file.write(unit.data(), qint64(unit.size()));
        written += unit.size();
    }
    return path;
}

// Text reports up to the largest file the program opens.
const QString& textFile()
{
    static const QString path = writeRepeated(QStringLiteral("large.txt"), kv::formatTextReports, 1 << 30);
    return path;
}

// A small file for the baseline: what the loop's gaps are when there is hardly anything to read.
const QString& smallFile()
{
    static const QString path = writeRepeated(QStringLiteral("small.txt"), kv::formatTextReports, 1);
    return path;
}

const QString& binaryFile()
{
    static const QString path = writeRepeated(QStringLiteral("large.kvb"), kv::formatBinaryReports,
                                              BINARY_RECORDS / DISTINCT_RECORDS);
    return path;
}

void dropOn(QWidget& window, const QString& path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void openInWindow(benchmark::State& state, const QString& (*file)())
{
    const QString& path = file();
    const double before = peakMemoryMiB();
    double longestGap = 0;
    double longestGapListing = 0;
    double listed = 0;
    for (auto _ : state) {
        QTemporaryDir settings;
        kv::QtDialogs dialogs;
        kv::MainWindow window(dialogs, kv::WindowOptions{settings.path()});
        window.show();
        auto* opening = window.findChild<kv::FileOpening*>(QStringLiteral("fileOpening"));
        auto* dataPage = window.findChild<kv::DataPage*>(QStringLiteral("tabData"));
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 gap = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(TICK_MS);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            gap = std::max(gap, now - lastTick);
            lastTick = now;
        });
        qint64 listedAt = 0;
        qint64 gapListing = 0; // the longest gap until the file was listed and selected
        QObject::connect(opening, &kv::FileOpening::loadFinished, [&] {
            listedAt = clock.nsecsElapsed();
            gapListing = std::max(gap, listedAt - lastTick);
        });
        clock.start();
        ticks.start();
        // The drop comes as the next event, so that the loop's gaps include the drop itself.
        QTimer::singleShot(0, &window, [&] { dropOn(window, path); });
        while (listedAt == 0 || opening->isLoading() || dataPage->isFilling())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 done = clock.nsecsElapsed();
        gap = std::max(gap, done - lastTick);
        state.SetIterationTime(double(listedAt) / 1e9);
        longestGap = std::max(longestGap, double(gap) / 1e6);
        longestGapListing = std::max(longestGapListing, double(gapListing) / 1e6);
        listed = double(listedAt) / 1e6;
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["longest_gap_listing_ms"] = longestGapListing;
    state.counters["listed_ms"] = listed;
    state.counters["peak_memory_mib"] = peakMemoryMiB();
    state.counters["peak_memory_before_mib"] = before;
    state.counters["file_mib"] = double(QFileInfo(path).size()) / double(1 << 20);
}

// `kabview-cli json` reading, judging and writing out the same file, as a separate program.
void cliJson(benchmark::State& state, const QString& (*file)())
{
    const QString& path = file();
    for (auto _ : state) {
        QProcess cli;
        cli.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        cli.start(QStringLiteral(KABVIEW_CLI), {QStringLiteral("json"), path});
        if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
            state.SkipWithError("kabview-cli json failed");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

} // namespace

// The small file first, the baseline of the gaps; the text file before the binary one, so that the
// peak memory it shows is its own.
BENCHMARK_CAPTURE(openInWindow, small, smallFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(openInWindow, text, textFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(cliJson, text, textFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(openInWindow, binary, binaryFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(cliJson, binary, binaryFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    bench::application<QApplication>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
