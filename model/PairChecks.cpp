#include "model/PairChecks.h"

#include <cstddef>

namespace kv {

namespace {

// Position of a table point on the sample index scale. Multiplying first keeps the points that lie
// on a sample (4 MHz at 2) exact, so they are checked once.
double sampleIndexOf(double frequencyHz)
{
    return frequencyHz * FREQUENCY_SAMPLES / FREQUENCY_SPAN_HZ;
}

// Calls visit(sample index, limit) for every check of a table, in walk order.
template <typename Visit> void forEachCheck(std::span<const LimitPoint> limits, Visit visit)
{
    for (std::size_t i = 0; i + 1 < limits.size(); ++i) {
        const double x0 = sampleIndexOf(limits[i].frequency);
        const double x1 = sampleIndexOf(limits[i + 1].frequency);
        const double l0 = limits[i].limit;
        const double l1 = limits[i + 1].limit;
        for (long j = static_cast<long>(x0); x1 > static_cast<double>(j); ++j)
            visit(j, l0 + (l1 - l0) / (x1 - x0) * (static_cast<double>(j) - x0));
    }
}

} // namespace

double checkMargin(CurveKind kind, std::int8_t sample, double limit)
{
    // Above zero exactly when the sample is strictly inside: limit - s > 0 iff s < limit, and
    // s - 2 x limit > 0 iff s > 2 x limit, since a difference of two doubles is zero only when they are
    // equal.
    const double s = sample;
    return kind == CurveKind::Next ? limit - s : (s - 2.0 * limit) / 2.0;
}

double sampleFrequencyMHz(int sample)
{
    return sample * (FREQUENCY_SPAN_HZ / FREQUENCY_SAMPLES) / 1e6;
}

double PairChecks::passShare() const
{
    return checks > 0 ? static_cast<double>(passed) / static_cast<double>(checks) : 0.0;
}

double PairChecks::inRangeShare() const
{
    return checksInRange > 0 ? static_cast<double>(passedInRange) / static_cast<double>(checksInRange) : 1.0;
}

PairChecks checkPair(CurveKind kind, std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                     std::span<const LimitPoint> limits)
{
    PairChecks result;
    if (limits.empty())
        return result;
    const double firstPoint = sampleIndexOf(limits[0].frequency);
    forEachCheck(limits, [&](long j, double limit) {
        ++result.checks;
        const bool inRange = static_cast<double>(j) >= firstPoint;
        if (inRange)
            ++result.checksInRange;
        // No built-in table reaches past sample 99; a check beyond the span has nothing to measure.
        if (j < 0 || j >= FREQUENCY_SAMPLES)
            return;
        const double margin = checkMargin(kind, samples[static_cast<std::size_t>(j)], limit);
        if (margin > 0.0) {
            ++result.passed;
            if (inRange)
                ++result.passedInRange;
        }
        if (inRange && margin < result.worst.margin)
            result.worst = WorstMargin{margin, static_cast<int>(j)};
    });
    return result;
}

FrequencyRange rangeOf(std::span<const LimitPoint> limits)
{
    if (limits.empty())
        return {};
    return {limits.front().frequency / 1e6, limits.back().frequency / 1e6};
}

int checkCount(std::span<const LimitPoint> limits)
{
    int checks = 0;
    forEachCheck(limits, [&](long, double) { ++checks; });
    return checks;
}

} // namespace kv
