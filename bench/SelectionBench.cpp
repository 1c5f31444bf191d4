// The window as a user drives it, offscreen: selecting a file node of 700 reports with the Data page
// shown (what showing it has always cost) and with the Summary page shown (that, and the summary of
// every report); the window's thread showing the Data, a picture's, the Report and the Summary page
// of a file node of 10,000 reports; and what the tree's verdict marks cost in a file of 700 and one
// of 40,000 reports (of which the tree lists the first few thousand): a change of standard with a
// report selected, and the file node's tooltip with its counts.

#include "bench/BenchApplication.h"
#include "bench/Cables.h"
#include "document/Document.h"
#include "files/ReportWriters.h"
#include "gui/MainWindow.h"
#include "gui/common/Dialogs.h"
#include "gui/files/FileOpening.h"
#include "gui/tree/ReportTree.h"
#include "tests/support/TreeItems.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

constexpr int DATA_PAGE = 0;
constexpr int LENGTH_PAGE = 2;
constexpr int REPORT_PAGE = 5;
constexpr int SUMMARY_PAGE = 6;

// A window showing one binary file of `reports` cables, dropped on it as from the file manager; made
// once per size.
struct OpenWindow
{
    QTemporaryDir folder;
    kv::QtDialogs dialogs; // nothing is asked: no dialog is shown
    std::unique_ptr<kv::MainWindow> window;
    kv::ReportTree* tree = nullptr;
    QTabWidget* pages = nullptr;

    explicit OpenWindow(int reports)
    {
        const std::vector<kv::MeasurementRecord> records = bench::cables(reports);
        std::vector<const kv::MeasurementRecord*> pointers;
        for (const kv::MeasurementRecord& r : records)
            pointers.push_back(&r);
        const QString path = folder.filePath(QStringLiteral("cables.kvb"));
        std::ofstream(path.toStdString(), std::ios::binary) << kv::formatBinaryReports(pointers);

        window = std::make_unique<kv::MainWindow>(dialogs, kv::WindowOptions{folder.path()});
        window->show();
        tree = window->findChild<kv::ReportTree*>(QStringLiteral("reportTree"));
        pages = window->findChild<QTabWidget*>(QStringLiteral("pageTabs"));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        // The file is read in a worker; it holds its reports when the load is over, and the tree
        // lists the first of them (the rest as it scrolls to them).
        const auto* opening = window->findChild<kv::FileOpening*>(QStringLiteral("fileOpening"));
        while (opening->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const kv::Document& document = tree->document();
        if (document.fileCount() != 1 || document.file(0).entries().size() != std::size_t(reports) ||
            !kv::test::fileNode(*tree, 0) || kv::test::fileNode(*tree, 0)->childCount() == 0)
            qFatal("the window did not open %s", qPrintable(path));
        QCoreApplication::processEvents();
    }
};

// The windows made so far, by the reports in their file; they go before the application object.
std::map<int, std::unique_ptr<OpenWindow>>& openWindows()
{
    static std::map<int, std::unique_ptr<OpenWindow>> windows;
    return windows;
}

OpenWindow& windowOf(int reports)
{
    auto& window = openWindows()[reports];
    if (!window)
        window = std::make_unique<OpenWindow>(reports);
    return *window;
}

// Selecting the file node from a report of it, painted; argument: the page shown.
void BM_SelectFileNode(benchmark::State& state)
{
    OpenWindow& w = windowOf(700);
    w.pages->setCurrentIndex(int(state.range(0)));
    kv::test::TreeItem file = kv::test::fileNode(*w.tree, 0);
    for (auto _ : state) {
        state.PauseTiming();
        w.tree->setSelectedNode(file->childNode(0));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.tree->setSelectedNode(file);
        QCoreApplication::processEvents();
    }
    state.SetLabel(state.range(0) == SUMMARY_PAGE ? "Summary page" : "Data page");
}
BENCHMARK(BM_SelectFileNode)->Arg(DATA_PAGE)->Arg(SUMMARY_PAGE)->Unit(benchmark::kMillisecond);

// The window's thread busy showing one page of a file node of 10,000 reports, from choosing the page
// until the events it caused are done; argument: the page. A picture drawn on a worker thread
// counts only for what the window's thread does.
void BM_ShowPageOfBigNode(benchmark::State& state)
{
    OpenWindow& w = windowOf(10000);
    kv::test::TreeItem file = kv::test::fileNode(*w.tree, 0);
    w.tree->setSelectedNode(file);
    for (auto _ : state) {
        state.PauseTiming();
        w.pages->setCurrentIndex(DATA_PAGE == state.range(0) ? 1 : DATA_PAGE);
        w.tree->setSelectedNode(file->childNode(0));
        w.tree->setSelectedNode(file);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.pages->setCurrentIndex(int(state.range(0)));
        QCoreApplication::processEvents();
    }
    QThreadPool::globalInstance()->waitForDone();
    state.SetLabel(w.pages->tabText(int(state.range(0))).toStdString());
}
BENCHMARK(BM_ShowPageOfBigNode)
    ->Arg(DATA_PAGE)
    ->Arg(LENGTH_PAGE)
    ->Arg(REPORT_PAGE)
    ->Arg(SUMMARY_PAGE)
    ->Unit(benchmark::kMillisecond);

// A change of standard with the file's first report selected and the file expanded: every mark on
// screen judged again and painted; argument: the reports in the file.
void BM_ChangeStandard(benchmark::State& state)
{
    OpenWindow& w = windowOf(int(state.range(0)));
    w.pages->setCurrentIndex(DATA_PAGE);
    w.tree->setSelectedNode(kv::test::fileNode(*w.tree, 0)->childNode(0));
    QAction* standards[] = {w.window->findChild<QAction*>(QStringLiteral("actionStandard0")),
                            w.window->findChild<QAction*>(QStringLiteral("actionStandard1"))};
    int turn = 0;
    for (auto _ : state) {
        standards[turn++ % 2]->trigger();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ChangeStandard)->Arg(700)->Arg(40000)->Unit(benchmark::kMillisecond);

// The file node's tooltip: every report judged for its counts; argument: the reports in the file.
void BM_FileToolTip(benchmark::State& state)
{
    OpenWindow& w = windowOf(int(state.range(0)));
    const kv::test::TreeItem file = kv::test::fileNode(*w.tree, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(file->toolTip(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileToolTip)->Arg(700)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const bench::Application<QApplication> application;
    const int status = bench::runBenchmarks(argc, argv);
    openWindows().clear();
    return status;
}
