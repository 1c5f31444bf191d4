// Typing into the tree's filter box, and showing, sorting and searching the Summary page, with a
// million reports open in the window offscreen (six binary files of 180,000 records each, dropped on
// the window). Measured: the longest wait of the window's event loop (the gap between ticks of a 5 ms
// timer) from the first key until the tree lists what the text finds, and the time from the last key
// until then, next to the search alone (every report's number and device matched against the text);
// for the Summary page of one file of 180,000 reports, the longest gap and the time of showing it
// (until its rows are judged and counted), of a sort by a column (the first making the column's keys)
// and of a search, next to std::stable_sort of that column's keys, and the memory its rows hold.

#include "bench/BenchApplication.h"
#include "bench/BenchWindow.h"
#include "gui/MainWindow.h"
#include "gui/common/Dialogs.h"
#include "gui/files/FileOpening.h"
#include "gui/pages/DataPage.h"
#include "gui/pages/SummaryTableModel.h"
#include "gui/tree/ReportTree.h"
#include "present/DataText.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace kv::bench;

constexpr int KEY_INTERVAL_MS = 60; // keys typed quickly, one after another

// The window with the million reports open and read, made once for every benchmark here.
struct MillionWindow
{
    QTemporaryDir settings;
    kv::QtDialogs dialogs;
    kv::MainWindow window{dialogs, kv::WindowOptions{settings.path()}};
    kv::ReportTree* tree = window.findChild<kv::ReportTree*>(QStringLiteral("reportTree"));

    MillionWindow()
    {
        window.show();
        auto* opening = window.findChild<kv::FileOpening*>(QStringLiteral("fileOpening"));
        auto* dataPage = window.findChild<kv::DataPage*>(QStringLiteral("tabData"));
        QCoreApplication::processEvents();
        bool finished = false;
        QObject::connect(opening, &kv::FileOpening::loadFinished, [&finished] { finished = true; });
        dropOn(window, millionFiles());
        waitWhile([&] { return !finished || opening->isLoading() || dataPage->isFilling(); });
        settle();
    }
    template <typename Widget> Widget* named(const char* name) const
    {
        return window.findChild<Widget*>(QString::fromLatin1(name));
    }
};

MillionWindow& millionWindow()
{
    static auto* window = new MillionWindow; // kept until the program ends
    return *window;
}

// The processor time the window's thread has taken, in milliseconds: on a loaded machine the
// clock's time says more of the other programs than of this one.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs the window's events for `ms` milliseconds.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void pressKey(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Whether the first file's report `entry` is in sight in the tree (listed, not hidden).
bool inTree(const kv::ReportTree& tree, std::size_t entry)
{
    kv::DocumentFile& file = tree.document().file(0);
    const QModelIndex index = tree.treeModel().indexOf({&file, entry});
    return index.isValid() && !tree.isRowHidden(0, {}) && !tree.isRowHidden(index.row(), index.parent());
}

// `text` typed into the filter box a key at a time, then Esc: the longest gap and the time from the last
// key until the tree lists the report `found` and not the first one, and for Esc until it lists the
// first one again.
void typeIntoFilter(benchmark::State& state, const QString& text, std::size_t found)
{
    MillionWindow& w = millionWindow();
    auto* box = w.named<QLineEdit>("treeFilterBox");
    const double memoryBefore = residentMemoryMiB();
    for (auto _ : state) {
        LoopGaps gaps;
        const double cpu = threadCpuMs();
        for (const QChar key : text) {
            pressKey(box, key.unicode(), QString(key));
            if (key != text.back())
                runFor(KEY_INTERVAL_MS);
        }
        const qint64 lastKey = gaps.now();
        waitWhile([&] { return !inTree(*w.tree, found) || inTree(*w.tree, 0); });
        const qint64 shown = gaps.now();
        state.counters["cpu_ms"] = threadCpuMs() - cpu;
        state.SetIterationTime(double(shown - lastKey) / 1e9);
        state.counters["longest_gap_ms"] = double(gaps.longest()) / 1e6;
        state.counters["memory_added_mib"] = residentMemoryMiB() - memoryBefore;
        settle();

        gaps.reset();
        const qint64 escape = gaps.now();
        pressKey(box, Qt::Key_Escape);
        waitWhile([&] { return !inTree(*w.tree, 0); });
        state.counters["esc_ms"] = double(gaps.now() - escape) / 1e6;
        state.counters["esc_longest_gap_ms"] = double(gaps.longest()) / 1e6;
        settle();
    }
}

// What the filter box looks for, done alone over the million reports: each one's number and device.
void searchAlone(benchmark::State& state, const QString& text)
{
    const kv::Document& document = millionWindow().tree->document();
    for (auto _ : state) {
        const double cpu = threadCpuMs();
        std::size_t found = 0;
        for (std::size_t f = 0; f < document.fileCount(); ++f)
            for (const kv::ReportEntry& entry : document.file(f).entries())
                if (QString::fromStdString(entry.text()).contains(text, Qt::CaseInsensitive) ||
                    (entry.record && QString::fromStdString(kv::deviceNumberText(*entry.record))
                                         .contains(text, Qt::CaseInsensitive)))
                    ++found;
        benchmark::DoNotOptimize(found);
        state.counters["cpu_ms"] = threadCpuMs() - cpu;
    }
}

QTableView* summaryTable()
{
    return millionWindow().named<QTableView>("summaryTable");
}

kv::SummaryTableModel* summaryModel()
{
    return qobject_cast<kv::SummaryTableModel*>(summaryTable()->model());
}

// The Summary page of the second file (180,000 reports) shown, from the first file's first report.
void showSummary(benchmark::State& state)
{
    MillionWindow& w = millionWindow();
    auto* pages = w.named<QTabWidget>("pageTabs");
    pages->setCurrentWidget(w.named<QWidget>("tabSummary"));
    for (auto _ : state) {
        w.tree->setSelectedNode({&w.tree->document().file(0), 0});
        settle();
        const double memoryBefore = residentMemoryMiB();
        LoopGaps gaps;
        w.tree->setSelectedNode({&w.tree->document().file(1), {}});
        waitWhile([] { return summaryTable()->model()->rowCount() < MILLION_FILE_RECORDS; });
        state.counters["rows_listed_ms"] = double(gaps.now()) / 1e6;
        // The counts follow once every row is judged.
        waitWhile([] { return summaryModel()->isBusy(); });
        state.SetIterationTime(double(gaps.now()) / 1e9);
        state.counters["longest_gap_ms"] = double(gaps.longest()) / 1e6;
        settle();
        state.counters["rows_mib"] = residentMemoryMiB() - memoryBefore;
        state.counters["bytes_per_row"] =
            (residentMemoryMiB() - memoryBefore) * double(1 << 20) / double(MILLION_FILE_RECORDS);
    }
}

// A click on the header of `column`, up or down, with the page shown: the first makes the column's
// keys (keys_made_ms), the next ones sort the keys made (sort_ms and cpu_ms, the last one's).
void sortSummary(benchmark::State& state, kv::SummaryColumn column, Qt::SortOrder order)
{
    double longestGap = 0;
    bool first = true;
    for (auto _ : state) {
        summaryTable()->sortByColumn(-1, Qt::AscendingOrder);
        settle();
        LoopGaps gaps;
        const double cpu = threadCpuMs();
        summaryTable()->sortByColumn(int(column), order);
        waitWhile([] { return summaryModel()->isBusy(); });
        const double sorted = double(gaps.now());
        state.counters["cpu_ms"] = threadCpuMs() - cpu;
        state.SetIterationTime(sorted / 1e9);
        longestGap = std::max(longestGap, double(gaps.longest()) / 1e6);
        if (first)
            state.counters["keys_made_ms"] = sorted / 1e6;
        state.counters["sort_ms"] = sorted / 1e6;
        first = false;
        settle();
    }
    state.counters["longest_gap_ms"] = longestGap;
}

// The same column's keys, as numbers, sorted alone with their rows.
void stableSortKeys(benchmark::State& state, kv::SummaryColumn column)
{
    const QAbstractItemModel* rows = summaryModel();
    std::vector<std::pair<double, int>> keys;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QVariant key = rows->index(row, int(column)).data(kv::SummaryTableModel::SORT_ROLE);
        keys.emplace_back(key.isValid() ? key.toDouble() : HUGE_VAL, row);
    }
    for (auto _ : state) {
        std::vector<std::pair<double, int>> sorted = keys;
        const auto start = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs();
        std::ranges::stable_sort(sorted, {}, &std::pair<double, int>::first);
        state.counters["cpu_ms"] = threadCpuMs() - cpu;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(sorted.data());
    }
}

// `text` typed into the page's search box a key at a time, then cleared.
void searchSummary(benchmark::State& state, const QString& text)
{
    auto* box = millionWindow().named<QLineEdit>("summarySearch");
    for (auto _ : state) {
        LoopGaps gaps;
        for (const QChar key : text) {
            pressKey(box, key.unicode(), QString(key));
            runFor(KEY_INTERVAL_MS);
        }
        waitWhile([] {
            return summaryModel()->isBusy() || summaryTable()->model()->rowCount() >= MILLION_FILE_RECORDS;
        });
        state.SetIterationTime(double(gaps.now()) / 1e9);
        state.counters["longest_gap_ms"] = double(gaps.longest()) / 1e6;
        gaps.reset();
        const qint64 clearing = gaps.now();
        box->clear();
        waitWhile([] {
            return summaryModel()->isBusy() || summaryTable()->model()->rowCount() < MILLION_FILE_RECORDS;
        });
        state.counters["cleared_ms"] = double(gaps.now() - clearing) / 1e6;
        state.counters["cleared_longest_gap_ms"] = double(gaps.longest()) / 1e6;
    }
}

} // namespace

// The filter box: one key, then four typed quickly; Esc after each.
BENCHMARK_CAPTURE(typeIntoFilter, one_key, QStringLiteral("9"), 8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(typeIntoFilter, four_keys, QStringLiteral("1234"), 1233)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(searchAlone, four_keys, QStringLiteral("1234"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// The Summary page of 180,000 reports.
BENCHMARK(showSummary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(sortSummary, longest_length, kv::SummaryColumn::LongestLength, Qt::AscendingOrder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(stableSortKeys, longest_length, kv::SummaryColumn::LongestLength)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(sortSummary, next_margin_down, kv::SummaryColumn::NextMargin, Qt::DescendingOrder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(stableSortKeys, next_margin, kv::SummaryColumn::NextMargin)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(searchSummary, four_keys, QStringLiteral("1234"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

KABVIEW_BENCHMARK_MAIN(QApplication)
