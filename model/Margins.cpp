/*
 * Gathers, for NEXT and attenuation, the checks of each counted pair and picks out two pairs: the
 * one with the smallest margin and the one with the smallest share passed. They can differ, as one
 * pair may miss a single check by far and another several by little.
 */
#include "model/Margins.h"

#include <cstddef>
#include <cstdint>

namespace kv {

namespace {

TestMargins testMarginsOf(CurveKind kind, bool measured,
                          const std::array<std::array<std::int8_t, FREQUENCY_SAMPLES>, PAIR_COUNT>& curves,
                          std::span<const LimitPoint> limits, int pairCount)
{
    TestMargins result;
    result.measured = measured;
    if (!measured)
        return result;
    result.pairCount = pairCount;
    for (int p = 0; p < pairCount; ++p) {
        const PairChecks& pair = result.pairs[static_cast<std::size_t>(p)] =
            checkPair(kind, curves[static_cast<std::size_t>(p)], limits);
        // The worst margin starts at infinity, so a pair without a measured check in range never
        // takes it.
        if (pair.worst.margin < result.worst.margin) {
            result.worst = pair.worst;
            result.worstPair = p;
        }
        // The test for -1 comes first because weakest() indexes with weakestPair. Shares of 51, 50
        // and 50 out of 52 choose the second pair.
        if (result.weakestPair < 0 || pair.inRangeShare() < result.weakest().inRangeShare())
            result.weakestPair = p;
    }
    return result;
}

} // namespace

RecordMargins marginsOf(const MeasurementRecord& record, const Evaluation& evaluation)
{
    const CablingStandard& standard = *evaluation.standard;
    return RecordMargins{
        testMarginsOf(CurveKind::Next, (record.flags & FLAG_NEXT) != 0, record.values().next,
                      standard.nextLimits(), evaluation.pairCount()),
        testMarginsOf(CurveKind::Attenuation, (record.flags & FLAG_ATTENUATION) != 0,
                      record.values().attenuation, standard.attenuationLimits(), evaluation.pairCount()),
    };
}

} // namespace kv
