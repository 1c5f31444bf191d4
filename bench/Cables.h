#pragma once
// Cables as a tester measures them, for the benchmarks: 15 to 95 m, a reflection at the end of each
// pair's trace, NEXT rising with frequency, attenuation growing with length and frequency, and now
// and then a split pair (its wire map not correct).

#include "model/MeasurementRecord.h"
#include "present/GraphGeometry.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace bench {

// One cable drawn from `random`.
inline kv::MeasurementRecord cable(std::mt19937& random)
{
    std::normal_distribution<double> noise(0.0, 1.5);
    const double metres = std::uniform_real_distribution<double>(15.0, 95.0)(random);
    kv::MeasurementRecord r;
    r.tag = {'K', 'V'};
    r.deviceNumber = {'0', '0', '4', '2', '1', '7'};
    r.flags = kv::FLAG_WIREMAP | kv::FLAG_LENGTH | kv::FLAG_NEXT | kv::FLAG_ATTENUATION;
    for (int p = 0; p < kv::PAIR_COUNT; ++p) {
        r.editValues().lengths[p] = float(metres + 0.3 * p);
        const double end = r.values().lengths[p] * r.velocityFactor / kv::SAMPLE_DISTANCE_M;
        for (int k = 0; k < kv::TRACE_SAMPLES; ++k) {
            const double echo = 70 * std::exp(-(k - end) * (k - end) / 3) + 90 * std::exp(-k / 1.5);
            r.editValues().lengthTrace[p][k] =
                std::int8_t(std::lround(std::clamp(echo + noise(random), -128.0, 127.0)));
        }
        for (int j = 0; j < kv::FREQUENCY_SAMPLES; ++j) {
            r.editValues().next[p][j] =
                std::int8_t(std::lround(-62 + 11 * std::log10(1.0 + j) + noise(random)));
            r.editValues().attenuation[p][j] =
                std::int8_t(std::lround(-2 * (1.9 * std::sqrt(2.0 * j)) * metres / 100));
        }
    }
    r.editValues().wireMap.fill(0);
    for (int i = 0; i < 8; ++i)
        r.editValues().wireMap[i * 9] = 100;
    if (random() % 5 == 0)
        r.editValues().wireMap[2 * 8 + 5] = 90;
    return r;
}

// `count` cables, the same ones on every call.
inline std::vector<kv::MeasurementRecord> cables(int count)
{
    std::mt19937 random(7);
    std::vector<kv::MeasurementRecord> records;
    records.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        records.push_back(cable(random));
    return records;
}

} // namespace bench
