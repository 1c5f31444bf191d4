#pragma once
// The checks of one pair's samples against a limit table, and how far each sample lies inside its limit.

#include "model/MeasurementRecord.h"
#include "model/Standards.h"

#include <cstdint>
#include <limits>
#include <span>

namespace kv {

// Which curve a pair's samples belong to; it decides the scale of the samples and the sense of the limit.
enum class CurveKind
{
    Next,        // whole dB; lower is better
    Attenuation, // half dB; higher, nearer to zero, is better
};

// Distance in dB of one sample inside its limit: limit - sample for NEXT, (sample - 2 x limit) / 2 for
// attenuation. Above zero the check passes; zero (a sample on the limit) or below it fails.
double checkMargin(CurveKind kind, std::int8_t sample, double limit);

// The frequency in MHz of a sample index (2 MHz per sample).
double sampleFrequencyMHz(int sample);

// The smallest margin found over some checks, and the sample it was found at.
struct WorstMargin
{
    double margin = std::numeric_limits<double>::infinity(); // dB
    int sample = -1; // 0..99; -1 while no check had a sample to measure

    // Whether any check gave a margin.
    bool found() const { return sample >= 0; }
    // The frequency of the worst sample in MHz; meaningful only when found().
    double frequencyMHz() const { return sampleFrequencyMHz(sample); }
};

// The outcome of one pair's checks against one table.
struct PairChecks
{
    int checks = 0; // every check of the walk, twice-checked samples twice
    int passed = 0; // checks whose margin is above zero
    // The checks within the table's range: those whose sample lies at or above the table's first point
    // (sample 0, at 0 MHz, lies below every table and is checked against the first segment's line
    // extended), and how many of them passed.
    int checksInRange = 0;
    int passedInRange = 0;
    // The smallest margin over the checks within the range; the first check in walk order holds it when
    // several share it.
    WorstMargin worst;

    // Share of checks passed, 0.0 to 1.0; 0.0 without checks.
    double passShare() const;
    // Share of the checks within the range passed, 0.0 to 1.0; 1.0 without any: what "checks passed"
    // shows, while the tester's rule keeps passShare over its whole walk.
    double inRangeShare() const;
    // Whether every check within the range passed.
    bool allInRangePassed() const { return passedInRange == checksInRange; }
};

// Walks one pair's samples against the first `limits.size()` points, segment by segment and sample by
// sample: each segment checks the samples from its start, truncated down, to before its end, against the
// straight line through its two points. A check beyond the 100 samples fails and gives no margin.
PairChecks checkPair(CurveKind kind, std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                     std::span<const LimitPoint> limits);

// Number of checks one pair gets against a table (the same for both curves).
int checkCount(std::span<const LimitPoint> limits);

// The frequencies in MHz of a table's first and last points: the range its worst margins lie in
// (1 and 100 for the cat 5e tables).
struct FrequencyRange
{
    double lowestMHz = 0;
    double highestMHz = 0;
};
FrequencyRange rangeOf(std::span<const LimitPoint> limits);

} // namespace kv
