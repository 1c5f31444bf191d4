// Opening large report files in the window, offscreen: a text file of nearly 256 MiB (about
// 40,000 reports), a crafted file of as much of nothing but begin lines (millions of error entries),
// a binary file of 40,000 records, and a million reports at once (six binary files of 180,000
// records each), dropped on the window as from the file manager. Measured: the longest wait of the
// window's event loop (the gap between ticks of a 5 ms timer) from the drop until the files are
// listed and selected, and on until the data text is whole; the time until they are listed and
// selected, next to `kabview-cli json` on the same file, and the process's peak memory. For the
// million reports also: scrolling the tree to its end, and selecting the last report until its data
// text is whole.

#include "bench/BenchApplication.h"
#include "bench/BenchRecords.h"
#include "bench/BenchWindow.h"
#include "files/ReportFile.h"
#include "files/ReportWriters.h"
#include "gui/MainWindow.h"
#include "gui/common/Dialogs.h"
#include "gui/files/FileOpening.h"
#include "gui/pages/DataPage.h"
#include "gui/tree/ReportTree.h"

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
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace kv::bench;

constexpr int BINARY_RECORDS = 40000;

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

// A crafted file of nothing but begin lines, as large as the program opens: each line is an error
// entry of its own.
const QString& beginLineFile()
{
    static const QString path = [] {
        std::string unit;
        for (int i = 0; i < 4096; ++i)
            unit += "---Report begin---\r\n";
        return writeRepeatedUnit(QStringLiteral("begin-lines.txt"), unit, 1 << 30);
    }();
    return path;
}

const QString& binaryFile()
{
    static const QString path = writeRepeated(QStringLiteral("large.kvb"), kv::formatBinaryReports,
                                              BINARY_RECORDS / DISTINCT_RECORDS);
    return path;
}

void openInWindow(benchmark::State& state, const QStringList& paths, bool browse)
{
    const double before = peakMemoryMiB();
    double longestGap = 0;
    double longestGapListing = 0;
    double listed = 0;
    double scrolled = 0;
    double longestGapScrolling = 0;
    double selected = 0;
    double longestGapSelecting = 0;
    for (auto _ : state) {
        QTemporaryDir settings;
        kv::QtDialogs dialogs;
        kv::MainWindow window(dialogs, kv::WindowOptions{settings.path()});
        window.show();
        auto* opening = window.findChild<kv::FileOpening*>(QStringLiteral("fileOpening"));
        auto* dataPage = window.findChild<kv::DataPage*>(QStringLiteral("tabData"));
        auto* tree = window.findChild<kv::ReportTree*>(QStringLiteral("reportTree"));
        QCoreApplication::processEvents();

        LoopGaps gaps;
        qint64 listedAt = 0;
        qint64 gapListing = 0; // the longest gap until the files were listed and selected
        QObject::connect(opening, &kv::FileOpening::loadFinished, [&] {
            listedAt = gaps.now();
            gapListing = gaps.longest();
        });
        // The drop comes as the next event, so that the loop's gaps include the drop itself.
        QTimer::singleShot(0, &window, [&] { dropOn(window, paths); });
        waitWhile([&] { return listedAt == 0 || opening->isLoading() || dataPage->isFilling(); });
        state.SetIterationTime(double(listedAt) / 1e9);
        longestGap = std::max(longestGap, double(gaps.longest()) / 1e6);
        longestGapListing = std::max(longestGapListing, double(gapListing) / 1e6);
        listed = double(listedAt) / 1e6;

        if (browse) {
            // To the end of the tree, as with Ctrl+End, and the last report selected.
            settle();
            gaps.reset();
            qint64 start = gaps.now();
            tree->scrollToBottom();
            settle();
            scrolled = double(gaps.now() - start) / 1e6;
            longestGapScrolling = std::max(longestGapScrolling, double(gaps.longest()) / 1e6);

            kv::Document& document = tree->document();
            kv::DocumentFile& last = document.file(document.fileCount() - 1);
            gaps.reset();
            start = gaps.now();
            tree->setSelectedNode({&last, last.entries().size() - 1});
            waitWhile([&] { return dataPage->isFilling(); });
            settle();
            selected = double(gaps.now() - start) / 1e6;
            longestGapSelecting = std::max(longestGapSelecting, double(gaps.longest()) / 1e6);
        }
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["longest_gap_listing_ms"] = longestGapListing;
    state.counters["listed_ms"] = listed;
    if (browse) {
        state.counters["scrolled_ms"] = scrolled;
        state.counters["longest_gap_scrolling_ms"] = longestGapScrolling;
        state.counters["selected_ms"] = selected;
        state.counters["longest_gap_selecting_ms"] = longestGapSelecting;
    }
    state.counters["peak_memory_mib"] = peakMemoryMiB();
    state.counters["peak_memory_before_mib"] = before;
    double mebibytes = 0;
    for (const QString& path : paths)
        mebibytes += double(QFileInfo(path).size()) / double(1 << 20);
    state.counters["file_mib"] = mebibytes;
}

void openOneInWindow(benchmark::State& state, const QString& (*file)())
{
    openInWindow(state, {file()}, false);
}

void openMillionInWindow(benchmark::State& state)
{
    openInWindow(state, millionFiles(), true);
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

// The small file first, the baseline of the gaps; then each file from the smallest peak memory to the
// largest, so that the peak memory each shows is its own.
BENCHMARK_CAPTURE(openOneInWindow, small, smallFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(openOneInWindow, text, textFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(cliJson, text, textFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(openOneInWindow, binary, binaryFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(cliJson, binary, binaryFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(openOneInWindow, begin_lines, beginLineFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(cliJson, begin_lines, beginLineFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Last: its peak memory is the largest.
BENCHMARK(openMillionInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

KABVIEW_BENCHMARK_MAIN(QApplication)
