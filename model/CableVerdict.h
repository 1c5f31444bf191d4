#pragma once
// The verdicts of a cable read from a record's flags: wire map, NEXT, attenuation, length and the cable
// as a whole, and which of them only the tester's rule passes.

#include "model/Evaluation.h"

#include <cstdint>
#include <optional>

namespace kv {

// The longest cable a link type allows, in metres.
constexpr float PERMANENT_LINK_METRES = 90.0f;
constexpr float CHANNEL_METRES = 100.0f;

// The verdict of one test.
enum class TestVerdict
{
    NotMeasured, // the test's measured bit is clear, whatever its verdict bit says; or a test not judged
    Passed,
    Failed,
};

struct CableVerdict
{
    TestVerdict wireMap = TestVerdict::NotMeasured;
    TestVerdict next = TestVerdict::NotMeasured;
    TestVerdict attenuation = TestVerdict::NotMeasured;
    // Judged only with a TIA/EIA standard and a job's link type; NotMeasured otherwise.
    TestVerdict length = TestVerdict::NotMeasured;
    // NEXT and attenuation both measured and passed, and neither the wire map nor the length failed: a
    // wire map measured and not correct fails the cable; one not measured leaves the verdict to NEXT
    // and attenuation.
    bool matched = false;
    // NEXT or attenuation passed by the tester's rule while a check within the standard's range failed.
    bool nextByTesterRule = false;
    bool attenuationByTesterRule = false;

    // Whether the cable matched by the tester's rule only: "PASS*", never a plain pass.
    bool byTesterRuleOnly() const { return matched && (nextByTesterRule || attenuationByTesterRule); }
    // Whether the strict rule matches it too.
    bool strictlyMatched() const { return matched && !byTesterRuleOnly(); }
};

// The verdicts of the flags as the last evaluation left them. Everything that shows whether a cable
// matched (the data text, the tree, the summary, the exports) decides it here.
CableVerdict cableVerdictOf(std::uint32_t flags);
// The verdicts of `record` judged afresh with `evaluation`, the record left as it is: its length judged
// when the evaluation has a link type and a TIA/EIA standard, and, by the tester's rule, which tests
// pass by that rule only.
CableVerdict cableVerdictOf(const MeasurementRecord& record, const Evaluation& evaluation);

// The cable's length as testers report it: the shortest of the pairs that count (all four, or TX and
// RX of a 2-pair cable), in metres; none when the lengths were not measured.
std::optional<float> cableLengthOf(const MeasurementRecord& record, int pairCount);
// The longest cable `link` allows, in metres.
float lengthLimitOf(LinkType link);

} // namespace kv
