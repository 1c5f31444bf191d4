// How fast ParseReports reads text reports and binary records, measured against the cheapest
// possible pass over the same bytes: counting their newlines with memchr.

#include "files/ReportWriters.h"
#include "files/TextReportReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TARGET_SIZE = 64u << 20;
constexpr int DISTINCT_RECORDS = 64;

kv::MeasurementRecord measured(std::mt19937& random)
{
    std::normal_distribution<double> jitter(0.0, 1.0);
    kv::MeasurementRecord r;
    r.tag = {'K', 'V'};
    r.deviceNumber = {'0', '0', '4', '2', '1', '7'};
    r.flags = 0x3f;
    const double length = 20.0 + 70.0 * std::uniform_real_distribution<double>(0.0, 1.0)(random);
    for (int p = 0; p < kv::PAIR_COUNT; ++p) {
        r.lengths[p] = float(std::round((length + jitter(random)) * 10.0) / 10.0);
        r.resistances[p] = float(std::round(length * 2.1 + jitter(random)) / 10.0);
        r.noise[p] = float(std::round((-60.0 + 2.0 * jitter(random)) * 10.0) / 10.0);
        for (auto& s : r.lengthTrace[p])
            s = std::int8_t(std::lround(std::clamp(4.0 * jitter(random), -127.0, 127.0)));
        for (int j = 0; j < kv::FREQUENCY_SAMPLES; ++j) {
            r.next[p][j] = std::int8_t(std::lround(-69.0 + 26.0 * std::sqrt(j / 99.0) + jitter(random)));
            r.attenuation[p][j] = std::int8_t(std::lround(-length / 50.0 * 2.0 * std::sqrt(j * 2.0 + 1.0)));
        }
    }
    r.wireMap.fill(0);
    for (int i = 0; i < 8; ++i)
        r.wireMap[i * 9] = std::uint8_t(120 + 3 * i);
    return r;
}

// About 64 MiB of reports in one form, built from a few distinct records.
std::string generate(std::string (*format)(std::span<const kv::MeasurementRecord* const>))
{
    std::mt19937 random(42);
    std::vector<kv::MeasurementRecord> records;
    for (int i = 0; i < DISTINCT_RECORDS; ++i)
        records.push_back(measured(random));
    std::vector<const kv::MeasurementRecord*> pointers;
    for (const auto& r : records)
        pointers.push_back(&r);
    const std::string unit = format(pointers);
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
        const auto parsed = kv::parseReports(bytes, evaluation);
        entries = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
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

} // namespace

BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountNewlinesText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountNewlinesBinary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
