/*
 * Judges wire map, NEXT and attenuation from the measured values and puts the outcome into flag
 * bits. judgedFlags works on a copy of the flags and takes each curve pair by pair through
 * checkPair and pairPasses; evaluateRecord stores its result, and shownFlags chooses between
 * stored and fresh bits. The evaluation's standard must not be null.
 */
#include "model/Evaluation.h"

#include "model/WireMap.h"

#include <array>

namespace kv {

namespace {

bool wireMapCorrect(const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap, bool pairs4)
{
    std::array<std::uint8_t, WIREMAP_CELLS> m = wireMap;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            auto& cell = m[static_cast<std::size_t>(r * 8 + c)];
            if (!isConnection(cell)) {
                cell = 0;
            } else {
                // The whole column is cleared before this cell is set, so a column never holds
                // more than one 1. The cell lies in that column too, so setting it first would
                // lose it.
                for (int rr = 0; rr < 8; ++rr)
                    m[static_cast<std::size_t>(rr * 8 + c)] = 0;
                cell = 1;
            }
        }
    }
    int diagonal = 0;
    int above = 0;
    // Cells below the diagonal are not summed. With four pairs a 1 there still fails the map,
    // since its column then lacks the diagonal 1 and the sum stays under 8.
    for (int r = 0; r < 8; ++r) {
        for (int c = r; c < 8; ++c) {
            const int v = m[static_cast<std::size_t>(r * 8 + c)];
            if (c == r)
                diagonal += v;
            else
                above += v;
        }
    }
    // Index n * 9 is row n, column n: 0, 1, 2 and 5 are wires 1, 2, 3 and 6. For two pairs the
    // other wires may be absent, but a 1 above the diagonal in their columns still fails.
    const int wires1236 = m[0 * 9] + m[1 * 9] + m[2 * 9] + m[5 * 9];
    return above == 0 && (pairs4 ? diagonal == 8 : wires1236 == 4);
}

void setBit(std::uint32_t& flags, std::uint32_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

// Whether every pair that counts passes by the rule.
bool pairsPass(CurveKind kind,
               const std::array<std::array<std::int8_t, FREQUENCY_SAMPLES>, PAIR_COUNT>& curves,
               std::span<const LimitPoint> limits, int pairCount, VerdictRule rule)
{
    for (int p = 0; p < pairCount; ++p)
        if (!pairPasses(checkPair(kind, curves[static_cast<std::size_t>(p)], limits), rule))
            return false;
    return true;
}

} // namespace

bool pairPasses(const PairChecks& checks, VerdictRule rule)
{
    // The share must be above the ratio: 60 of 100 checks fail, 61 pass. It counts the whole walk,
    // checks below the table's first point included, which the strict rule leaves out.
    return rule == VerdictRule::Strict ? checks.allInRangePassed() : checks.passShare() > PASS_RATIO;
}

double attenuationPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                            std::span<const LimitPoint> limits)
{
    return checkPair(CurveKind::Attenuation, samples, limits).passShare();
}

double nextPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                     std::span<const LimitPoint> limits)
{
    return checkPair(CurveKind::Next, samples, limits).passShare();
}

std::uint32_t judgedFlags(const MeasurementRecord& record, const Evaluation& evaluation)
{
    // A verdict bit whose measured bit is clear keeps its old state, so read it only together with
    // the measured bit.
    std::uint32_t flags = record.flags;
    if (flags & FLAG_WIREMAP)
        setBit(flags, FLAG_WIREMAP_GOOD, wireMapCorrect(record.values().wireMap, evaluation.pairs4));

    const CablingStandard& standard = *evaluation.standard;
    if (flags & FLAG_ATTENUATION)
        setBit(flags, FLAG_ATTENUATION_PASS,
               pairsPass(CurveKind::Attenuation, record.values().attenuation, standard.attenuationLimits(),
                         evaluation.pairCount(), evaluation.rule));
    if (flags & FLAG_NEXT)
        setBit(flags, FLAG_NEXT_PASS,
               pairsPass(CurveKind::Next, record.values().next, standard.nextLimits(), evaluation.pairCount(),
                         evaluation.rule));
    return flags;
}

std::uint32_t shownFlags(const MeasurementRecord& record, const Evaluation& evaluation)
{
    // The stored bits are right only if evaluateRecord last ran with this same standard and pair
    // count.
    return evaluation.rule == VerdictRule::Tester ? record.flags : judgedFlags(record, evaluation);
}

void evaluateRecord(MeasurementRecord& record, const Evaluation& evaluation)
{
    Evaluation testers = evaluation;
    testers.rule = VerdictRule::Tester;
    record.velocityFactor = usedVelocityFactor(record.velocityFactor);
    record.flags = judgedFlags(record, testers);
}

} // namespace kv
