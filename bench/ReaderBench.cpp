// How fast ParseReports reads text reports and binary records, measured against the cheapest
// possible passes over the same bytes: counting their newlines with memchr, and for binary records
// copying them with memcpy, as the records must be, into memory touched before, so that the copy is
// measured and not the page faults of fresh memory.

#include "bench/BenchRecords.h"
#include "files/ReportWriters.h"
#include "files/TextReportReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TARGET_SIZE = 64u << 20;
constexpr int DISTINCT_RECORDS = 64;

// About 64 MiB of reports in one form, built from a few distinct records.
std::string generate(kv::bench::ReportFormat format)
{
    const std::string unit = kv::bench::distinctReports(format, DISTINCT_RECORDS, 42);
    std::string data;
    data.reserve(TARGET_SIZE + unit.size());
    while (data.size() < TARGET_SIZE)
        data += unit;
    return data;
}

const std::string& textData()
{
    static const std::string data = generate(kv::formatTextReports);
    return data;
}

const std::string& binaryData()
{
    static const std::string data = generate(kv::formatBinaryReports);
    return data;
}

void parse(benchmark::State& state, const std::string& data)
{
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                                              data.size());
    const kv::Evaluation evaluation;
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto parsed = kv::scanReports(bytes, evaluation);
        entries = parsed.size();
        benchmark::DoNotOptimize(parsed.entries.data());
    }
    state.counters["entries"] = double(entries);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

void countNewlines(benchmark::State& state, const std::string& data)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        const char* p = data.data();
        const char* const end = p + data.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)))) != nullptr) {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

// The bytes copied, as reading the records must at the least, into memory written once before the
// timing starts: the system has mapped every page of it by then.
void copyToTouchedMemory(benchmark::State& state, const std::string& data)
{
    const std::unique_ptr<char[]> copy(new char[data.size()]);
    std::memset(copy.get(), 0, data.size());
    benchmark::DoNotOptimize(copy.get());
    for (auto _ : state) {
        std::memcpy(copy.get(), data.data(), data.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

void BM_ParseText(benchmark::State& state)
{
    parse(state, textData());
}
void BM_CountNewlinesText(benchmark::State& state)
{
    countNewlines(state, textData());
}
void BM_ParseBinary(benchmark::State& state)
{
    parse(state, binaryData());
}
void BM_CountNewlinesBinary(benchmark::State& state)
{
    countNewlines(state, binaryData());
}
void BM_CopyBinary(benchmark::State& state)
{
    copyToTouchedMemory(state, binaryData());
}

} // namespace

BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountNewlinesText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountNewlinesBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBinary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
