#pragma once
// Pass/fail verdicts of a record against a cabling standard.

#include "model/MeasurementRecord.h"
#include "model/PairChecks.h"
#include "model/Standards.h"

#include <cstdint>
#include <span>

namespace kv {

constexpr double PASS_RATIO = 0.6; // a pair passes when its share of passed checks is above this

// What a record is judged against: the current standard and the pair count.
struct Evaluation
{
    const CablingStandard* standard = &standardAt(0);
    bool pairs4 = true;

    // Pairs whose checks decide the verdicts: all four, or TX and RX of a 2-pair cable.
    int pairCount() const { return pairs4 ? PAIR_COUNT : 2; }
};

// Sets or clears the three verdict bits (each only while its measured bit is set) and puts an
// out-of-range velocity factor back to 1.41.
void evaluateRecord(MeasurementRecord& record, const Evaluation& evaluation);

// The flags evaluateRecord would leave in `record`, which stays as it is: what is shown of a
// record judged with another standard or pair count than its stored bits were set with.
std::uint32_t judgedFlags(const MeasurementRecord& record, const Evaluation& evaluation);

// Share of checks passed by one pair's 100 samples against the first `limits.size()` points.
double attenuationPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                            std::span<const LimitPoint> limits);
double nextPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                     std::span<const LimitPoint> limits);

} // namespace kv
