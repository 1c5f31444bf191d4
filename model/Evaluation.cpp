#include "model/Evaluation.h"

#include "model/WireMap.h"

#include <array>

namespace kv {

namespace {

// Position of a table point on the sample index scale. Multiplying first keeps the points that lie
// on a sample (4 MHz at 2) exact, so they are checked once.
double sampleIndexOf(double frequencyHz)
{
    return frequencyHz * FREQUENCY_SAMPLES / FREQUENCY_SPAN_HZ;
}

template <typename Check>
double passRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples, std::span<const LimitPoint> limits,
                 Check passes)
{
    double passed = 0.0;
    double checks = 0.0;
    for (std::size_t i = 0; i + 1 < limits.size(); ++i) {
        const double x0 = sampleIndexOf(limits[i].frequency);
        const double x1 = sampleIndexOf(limits[i + 1].frequency);
        const double l0 = limits[i].limit;
        const double l1 = limits[i + 1].limit;
        for (long j = static_cast<long>(x0); x1 > static_cast<double>(j); ++j) {
            const double limit = l0 + (l1 - l0) / (x1 - x0) * (static_cast<double>(j) - x0);
            // No built-in table reaches past sample 99; a sample beyond the span counts as a failed check.
            const bool inside = j >= 0 && j < FREQUENCY_SAMPLES;
            if (inside && passes(samples[static_cast<std::size_t>(j)], limit))
                passed += 1.0;
            checks += 1.0;
        }
    }
    return checks > 0.0 ? passed / checks : 0.0;
}

bool wireMapCorrect(const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap, bool pairs4)
{
    std::array<std::uint8_t, WIREMAP_CELLS> m = wireMap;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            auto& cell = m[static_cast<std::size_t>(r * 8 + c)];
            if (!isConnection(cell)) {
                cell = 0;
            } else {
                for (int rr = 0; rr < 8; ++rr)
                    m[static_cast<std::size_t>(rr * 8 + c)] = 0;
                cell = 1;
            }
        }
    }
    int diagonal = 0;
    int above = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = r; c < 8; ++c) {
            const int v = m[static_cast<std::size_t>(r * 8 + c)];
            if (c == r)
                diagonal += v;
            else
                above += v;
        }
    }
    const int wires1236 = m[0 * 9] + m[1 * 9] + m[2 * 9] + m[5 * 9];
    return above == 0 && (pairs4 ? diagonal == 8 : wires1236 == 4);
}

void setBit(std::uint32_t& flags, std::uint32_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

template <typename Ratio>
bool pairsPass(const std::array<std::array<std::int8_t, FREQUENCY_SAMPLES>, PAIR_COUNT>& curves,
               std::span<const LimitPoint> limits, bool pairs4, Ratio ratio)
{
    bool pass = true;
    for (int p = 0; p < PAIR_COUNT; ++p) {
        const double r = ratio(
            std::span<const std::int8_t, FREQUENCY_SAMPLES>(curves[static_cast<std::size_t>(p)]), limits);
        const bool counted = pairs4 || p < 2;
        if (counted && !(r > PASS_RATIO))
            pass = false;
    }
    return pass;
}

} // namespace

double attenuationPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                            std::span<const LimitPoint> limits)
{
    return passRatio(samples, limits, [](std::int8_t s, double limit) { return s > 2.0 * limit; });
}

double nextPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                     std::span<const LimitPoint> limits)
{
    return passRatio(samples, limits, [](std::int8_t s, double limit) { return s < limit; });
}

int checkCount(std::span<const LimitPoint> limits)
{
    int checks = 0;
    for (std::size_t i = 0; i + 1 < limits.size(); ++i) {
        const double x1 = sampleIndexOf(limits[i + 1].frequency);
        for (long j = static_cast<long>(sampleIndexOf(limits[i].frequency)); x1 > static_cast<double>(j); ++j)
            ++checks;
    }
    return checks;
}

void evaluateRecord(MeasurementRecord& record, const Evaluation& evaluation)
{
    record.velocityFactor = usedVelocityFactor(record.velocityFactor);

    if (record.flags & FLAG_WIREMAP)
        setBit(record.flags, FLAG_WIREMAP_GOOD, wireMapCorrect(record.wireMap, evaluation.pairs4));

    const CablingStandard& standard = *evaluation.standard;
    if (record.flags & FLAG_ATTENUATION)
        setBit(record.flags, FLAG_ATTENUATION_PASS,
               pairsPass(record.attenuation, standard.attenuationLimits(), evaluation.pairs4,
                         attenuationPassRatio));
    if (record.flags & FLAG_NEXT)
        setBit(record.flags, FLAG_NEXT_PASS,
               pairsPass(record.next, standard.nextLimits(), evaluation.pairs4, nextPassRatio));
}

} // namespace kv
