/*
 * Turns flag bits and measured values into the verdicts of a cable. The flags overload reads the
 * bits as they stand; the record overload has judgedFlags work them out afresh, hands them to the
 * first, then adds what the bits cannot tell: the length verdict and which passes rest on the
 * tester's rule alone. The record itself is only read.
 */
#include "model/CableVerdict.h"

#include "model/MeasurementRecord.h"

#include <cmath>

namespace kv {

namespace {

TestVerdict verdictOf(std::uint32_t flags, std::uint32_t measuredBit, std::uint32_t passBit)
{
    if (!(flags & measuredBit))
        return TestVerdict::NotMeasured;
    return (flags & passBit) ? TestVerdict::Passed : TestVerdict::Failed;
}

bool matchedOf(const CableVerdict& v)
{
    return v.next == TestVerdict::Passed && v.attenuation == TestVerdict::Passed &&
           v.wireMap != TestVerdict::Failed && v.length != TestVerdict::Failed;
}

TestVerdict lengthVerdictOf(const MeasurementRecord& record, const Evaluation& evaluation)
{
    if (!evaluation.link || !judgesLength(*evaluation.standard))
        return TestVerdict::NotMeasured;
    const std::optional<float> length = cableLengthOf(record, evaluation.pairCount());
    if (!length)
        return TestVerdict::NotMeasured;
    // A length that is not a number proves nothing: it fails.
    return *length <= lengthLimitOf(*evaluation.link) ? TestVerdict::Passed : TestVerdict::Failed;
}

} // namespace

CableVerdict cableVerdictOf(std::uint32_t flags)
{
    CableVerdict v;
    v.wireMap = verdictOf(flags, FLAG_WIREMAP, FLAG_WIREMAP_GOOD);
    v.next = verdictOf(flags, FLAG_NEXT, FLAG_NEXT_PASS);
    v.attenuation = verdictOf(flags, FLAG_ATTENUATION, FLAG_ATTENUATION_PASS);
    v.matched = matchedOf(v);
    return v;
}

CableVerdict cableVerdictOf(const MeasurementRecord& record, const Evaluation& evaluation)
{
    const std::uint32_t flags = judgedFlags(record, evaluation);
    CableVerdict v = cableVerdictOf(flags);
    v.length = lengthVerdictOf(record, evaluation);
    // The flags overload set matched while length was still NotMeasured, so it is worked out
    // again: a length that failed must take the match away.
    v.matched = matchedOf(v);
    if (evaluation.rule == VerdictRule::Tester &&
        (v.next == TestVerdict::Passed || v.attenuation == TestVerdict::Passed)) {
        // Judged once more with the same standard and pairs. If the weakest pair passes 45 of 50
        // checks, all in range, the tester's rule passes it (0.9 > 0.6) and the strict rule does
        // not, so the test is marked.
        Evaluation strict = evaluation;
        strict.rule = VerdictRule::Strict;
        const CableVerdict s = cableVerdictOf(judgedFlags(record, strict));
        v.nextByTesterRule = v.next == TestVerdict::Passed && s.next != TestVerdict::Passed;
        v.attenuationByTesterRule =
            v.attenuation == TestVerdict::Passed && s.attenuation != TestVerdict::Passed;
    }
    return v;
}

std::optional<float> cableLengthOf(const MeasurementRecord& record, int pairCount)
{
    if (!(record.flags & FLAG_LENGTH))
        return std::nullopt;
    // fmin passes over a length that is not a number.
    float shortest = record.values().lengths[0];
    // Lengths 92, 95, 91 and 93 give 91 for four pairs and 92 for two. The result is not a number
    // only when every counted length is not.
    for (int p = 1; p < pairCount; ++p)
        shortest = std::fmin(shortest, record.values().lengths[std::size_t(p)]);
    return shortest;
}

float lengthLimitOf(LinkType link)
{
    return link == LinkType::Channel ? CHANNEL_METRES : PERMANENT_LINK_METRES;
}

} // namespace kv
