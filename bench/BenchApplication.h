#pragma once
// The application object every benchmark of the pictures, the printed pages or the window needs
// (fonts, the paint engines and the widgets ask for one), made in main on the offscreen platform
// unless QT_QPA_PLATFORM names another, and the run of the benchmarks it outlives.

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace bench {

// The one application object of a benchmark program: a QGuiApplication, or a QApplication for the
// window's benchmarks. Made in main and destroyed before main returns, so that it goes before Qt's
// own statics do: one left to the program's exit ends it with a crash that would hide a real one.
// Whatever the benchmarks keep of Qt must go before it.
template <typename QtApplication = QGuiApplication> class Application
{
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    // The arguments the application object keeps a reference to, the platform chosen before it is made.
    struct Arguments
    {
        Arguments()
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        int argc = 1;
        char name[14] = "kabview_bench";
        char* argv[2] = {name, nullptr};
    };

    Arguments m_arguments;
    QtApplication m_application{m_arguments.argc, m_arguments.argv};
};

// Runs the benchmarks the command line names (every one by default); main's exit status: 0, or 1
// for an argument Google Benchmark does not know.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

// The main function of a benchmark program whose benchmarks keep nothing of Qt past their run: the
// benchmarks run while an application object of the type given lives.
#define KABVIEW_BENCHMARK_MAIN(QtApplication)                                                                \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        const bench::Application<QtApplication> application;                                                 \
        return bench::runBenchmarks(argc, argv);                                                             \
    }
