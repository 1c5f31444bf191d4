#include "model/CableVerdict.h"

#include "model/MeasurementRecord.h"

namespace kv {

namespace {

TestVerdict verdictOf(std::uint32_t flags, std::uint32_t measuredBit, std::uint32_t passBit)
{
    if (!(flags & measuredBit))
        return TestVerdict::NotMeasured;
    return (flags & passBit) ? TestVerdict::Passed : TestVerdict::Failed;
}

} // namespace

CableVerdict cableVerdictOf(std::uint32_t flags)
{
    CableVerdict v;
    v.wireMap = verdictOf(flags, FLAG_WIREMAP, FLAG_WIREMAP_GOOD);
    v.next = verdictOf(flags, FLAG_NEXT, FLAG_NEXT_PASS);
    v.attenuation = verdictOf(flags, FLAG_ATTENUATION, FLAG_ATTENUATION_PASS);
    v.matched = v.next == TestVerdict::Passed && v.attenuation == TestVerdict::Passed &&
                v.wireMap != TestVerdict::Failed;
    return v;
}

CableVerdict cableVerdictOf(const MeasurementRecord& record, const Evaluation& evaluation)
{
    return cableVerdictOf(judgedFlags(record, evaluation));
}

} // namespace kv
