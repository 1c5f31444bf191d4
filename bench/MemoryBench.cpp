// Peak memory of opening two crafted report files. One of nothing but begin lines, each second one
// breaking the report the first opened (40 bytes for each error entry: 6.7 million of them in
// 256 MiB); one of a million reports of three lines each, begin, identification and end (60 bytes
// for each report that holds no values). Each case runs in a process of its own, whose peak resident
// size getrusage gives: kabview-cli text and json, and the window's Open. The counters are the peak,
// the same program's peak with a one-report file (the fixed amount), and what the file added as a
// multiple of its size.

#include "bench/BenchApplication.h"
#include "gui/MainWindow.h"
#include "gui/files/FileOpening.h"
#include "gui/pages/DataPage.h"
#include "tests/support/FakeDialogs.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char BEGIN_LINE[] = "---Report begin---\r\n";
constexpr char THREE_LINE_REPORT[] = "---Report begin---\r\n[Vantrel 123456]\r\n---Report end  ---\r\n\r\n";
constexpr int THREE_LINE_REPORTS = 1000000;
constexpr const char* WINDOW_OPTION = "--open-in-window";

std::string g_self; // this program, run again for the window's cases

const std::string& workFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/kabview-memory-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

// A file named `name` of `unit` over and over up to `size` bytes, the rest blanks, written once.
const std::string& craftedFile(const std::string& name, const std::string& unit, std::size_t size)
{
    static std::map<std::string, std::string> files;
    std::string& path = files[name];
    if (path.empty()) {
        path = workFolder() + "/" + name;
        std::string data;
        data.reserve(size);
        while (data.size() + unit.size() <= size)
            data.append(unit);
        data.resize(size, ' ');
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0)
            std::abort();
    }
    return path;
}

// Begin lines filling `mebibytes` MiB.
const std::string& beginLineFile(long mebibytes)
{
    return craftedFile("begin-" + std::to_string(mebibytes) + ".txt", BEGIN_LINE,
                       std::size_t(mebibytes) << 20);
}

// A million reports of three lines each.
const std::string& threeLineFile()
{
    const std::string unit = THREE_LINE_REPORT;
    return craftedFile("three-lines.txt", unit, unit.size() * THREE_LINE_REPORTS);
}

// A file of one complete report: what every program needs anyway.
const std::string& smallFile()
{
    static const std::string path = [] {
        const std::string p = workFolder() + "/one.txt";
        const std::string report = "---Report begin---\r\n---Report end  ---\r\n\r\n";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (!f || std::fwrite(report.data(), 1, report.size(), f) != report.size() || std::fclose(f) != 0)
            std::abort();
        return p;
    }();
    return path;
}

// Runs `arguments` with its output thrown away; its peak resident size in MiB, -1 when it ended
// otherwise than by exiting (a crash, a signal).
double peakOf(const std::vector<std::string>& arguments)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes
}

void measure(benchmark::State& state, const std::vector<std::string>& program, const std::string& file)
{
    double peak = 0;
    double fixed = 0;
    for (auto _ : state) {
        std::vector<std::string> run = program;
        run.push_back(file);
        peak = peakOf(run);
        run.back() = smallFile();
        fixed = peakOf(run);
        if (peak < 0 || fixed < 0)
            state.SkipWithError("the measured program did not end by itself");
    }
    const double mebibytes = double(std::filesystem::file_size(file)) / double(1 << 20);
    state.counters["file_MiB"] = mebibytes;
    state.counters["peak_MiB"] = peak;
    state.counters["fixed_MiB"] = fixed;
    state.counters["times_size"] = (peak - fixed) / mebibytes;
}

const std::vector<std::string> CLI_TEXT = {KABVIEW_CLI, "text"};
const std::vector<std::string> CLI_JSON = {KABVIEW_CLI, "json"};

void BM_CliText(benchmark::State& state)
{
    measure(state, CLI_TEXT, beginLineFile(state.range(0)));
}
void BM_CliJson(benchmark::State& state)
{
    measure(state, CLI_JSON, beginLineFile(state.range(0)));
}
void BM_WindowOpen(benchmark::State& state)
{
    measure(state, {g_self, WINDOW_OPTION}, beginLineFile(state.range(0)));
}
void BM_CliJsonThreeLineReports(benchmark::State& state)
{
    measure(state, CLI_JSON, threeLineFile());
}
void BM_WindowOpenThreeLineReports(benchmark::State& state)
{
    measure(state, {g_self, WINDOW_OPTION}, threeLineFile());
}

// The window opens `path` through its Open command, shows it, and ends.
int openInWindow(const char* path)
{
    const bench::Application<QApplication> application; // goes last, after the window
    FakeDialogs dialogs;
    dialogs.openAnswer = {QString::fromLocal8Bit(path)};
    kv::MainWindow window(dialogs, kv::WindowOptions{QDir::tempPath() + "/kabview-memory-settings"});
    window.show();
    window.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    // Read, listed, and the selected file's data text filled in whole, as a user would see it.
    const auto* opening = window.findChild<kv::FileOpening*>(QStringLiteral("fileOpening"));
    const auto* dataPage = window.findChild<kv::DataPage*>(QStringLiteral("tabData"));
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        usleep(1000);
    } while (opening->isLoading() || dataPage->isFilling());
    return 0;
}

} // namespace

BENCHMARK(BM_CliText)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CliJson)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowOpen)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CliJsonThreeLineReports)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowOpenThreeLineReports)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], WINDOW_OPTION) == 0)
        return openInWindow(argv[2]);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    g_self = length > 0 ? std::string(self, std::size_t(length)) : std::string(argv[0]);
    const int status = bench::runBenchmarks(argc, argv);
    std::filesystem::remove_all(workFolder());
    return status;
}
