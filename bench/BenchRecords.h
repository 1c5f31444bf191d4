#pragma once
// Measurement records as a tester takes them on cables of 20 to 90 m, for the benchmarks' files.

#include "model/MeasurementRecord.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace kv::bench {

// One record with every section measured, its values scattered by `random`.
inline MeasurementRecord benchRecord(std::mt19937& random)
{
    std::normal_distribution<double> jitter(0.0, 1.0);
    MeasurementRecord r;
    r.tag = {'K', 'V'};
    r.deviceNumber = {'0', '0', '4', '2', '1', '7'};
    r.flags = 0x3f;
    const double length = 20.0 + 70.0 * std::uniform_real_distribution<double>(0.0, 1.0)(random);
    for (int p = 0; p < PAIR_COUNT; ++p) {
        r.editValues().lengths[p] = float(std::round((length + jitter(random)) * 10.0) / 10.0);
        r.editValues().resistances[p] = float(std::round(length * 2.1 + jitter(random)) / 10.0);
        r.editValues().noise[p] = float(std::round((-60.0 + 2.0 * jitter(random)) * 10.0) / 10.0);
        for (auto& s : r.editValues().lengthTrace[p])
            s = std::int8_t(std::lround(std::clamp(4.0 * jitter(random), -127.0, 127.0)));
        for (int j = 0; j < FREQUENCY_SAMPLES; ++j) {
            r.editValues().next[p][j] =
                std::int8_t(std::lround(-69.0 + 26.0 * std::sqrt(j / 99.0) + jitter(random)));
            r.editValues().attenuation[p][j] =
                std::int8_t(std::lround(-length / 50.0 * 2.0 * std::sqrt(j * 2.0 + 1.0)));
        }
    }
    r.editValues().wireMap.fill(0);
    for (int i = 0; i < 8; ++i)
        r.editValues().wireMap[i * 9] = std::uint8_t(120 + 3 * i);
    return r;
}

// The writer of one report form: formatTextReports or formatBinaryReports.
using ReportFormat = std::string (*)(std::span<const MeasurementRecord* const>);

// `count` records made from the seed `seed`, one after another in `format`.
inline std::string distinctReports(ReportFormat format, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<MeasurementRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(benchRecord(random));
    std::vector<const MeasurementRecord*> pointers;
    for (const auto& r : records)
        pointers.push_back(&r);
    return format(pointers);
}

} // namespace kv::bench
