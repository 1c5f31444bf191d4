// A job's labels matched to the reports of its files when 40,000 reports are copies of one cable (one
// measurement key), the worst case for finding a report by its key: each label where it was last
// seen, the reports moved within their file, and the file listed under a second name.

#include "bench/Cables.h"
#include "job/JobLabels.h"
#include "job/MeasurementKey.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// How the labels stand to the reports they were given.
enum class Layout
{
    AsLastSeen,    // each at the file and number it was last seen at
    MovedInFile,   // the file's reports reordered: each found as the first free copy in its file
    UnderTwoNames, // the file listed again under another name, twice the reports to choose from
};

// A file of `count` copies of one cable.
kv::LabelledFile copies(const std::string& path, std::size_t count, const std::string& key)
{
    kv::LabelledFile file{path, "2026-03-14T10:22:05", {}, {}};
    file.reports.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        file.reports.push_back({key, std::uint32_t(i + 1)});
    return file;
}

void matchCopies(benchmark::State& state, Layout layout)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::string key = kv::measurementKey(bench::cables(1).front());
    std::vector<kv::LabelledFile> files{copies("copies.txt", count, key)};
    if (layout == Layout::UnderTwoNames)
        files.push_back(copies("./copies.txt", count, key));
    kv::Job job;
    job.reports.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Moved: no report stands at the number the label was last seen at.
        const std::size_t number = layout == Layout::MovedInFile ? count + i + 1 : i + 1;
        job.reports.push_back(
            {"PP1-J" + std::to_string(i + 1), {}, key, "copies.txt", std::uint32_t(number), {}});
    }
    for (auto _ : state) {
        const kv::JobLabelling labelling = kv::matchLabels(job, files);
        benchmark::DoNotOptimize(labelling.marks.data());
    }
    state.counters["labels/s"] =
        benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(matchCopies, as_last_seen, Layout::AsLastSeen)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(matchCopies, moved_in_file, Layout::MovedInFile)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(matchCopies, under_two_names, Layout::UnderTwoNames)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
