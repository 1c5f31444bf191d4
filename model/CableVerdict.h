#pragma once
// The verdicts of a cable read from a record's flags: wire map, NEXT, attenuation and the cable as a whole.

#include "model/Evaluation.h"

#include <cstdint>

namespace kv {

// The verdict of one test.
enum class TestVerdict
{
    NotMeasured, // the test's measured bit is clear, whatever its verdict bit says
    Passed,
    Failed,
};

struct CableVerdict
{
    TestVerdict wireMap = TestVerdict::NotMeasured;
    TestVerdict next = TestVerdict::NotMeasured;
    TestVerdict attenuation = TestVerdict::NotMeasured;
    // NEXT and attenuation both measured and passed, and the wire map not failed: a wire map measured
    // and not correct fails the cable; one not measured leaves the verdict to NEXT and attenuation.
    bool matched = false;
};

// The verdicts of the flags as the last evaluation left them. Everything that shows whether a cable
// matched (the data text, the tree, the summary, the exports) decides it here.
CableVerdict cableVerdictOf(std::uint32_t flags);
// The verdicts of `record` judged afresh with `evaluation`, the record left as it is.
CableVerdict cableVerdictOf(const MeasurementRecord& record, const Evaluation& evaluation);

} // namespace kv
