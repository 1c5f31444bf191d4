#pragma once
// Pass/fail verdicts of a record against a cabling standard.

#include "model/MeasurementRecord.h"
#include "model/PairChecks.h"
#include "model/Standards.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kv {

constexpr double PASS_RATIO = 0.6; // a pair passes when its share of passed checks is above this

// How a pair's checks decide whether NEXT or attenuation passes; the wire map is judged alike by both.
enum class VerdictRule
{
    Tester, // the tester's own: a pair passes when more than PASS_RATIO of its checks pass
    Strict, // a pair passes only when every check within the table's range passes
};

// What a job's cables are: the fixed cabling alone, or with its patch cords; a TIA/EIA standard judges
// a cable's length by it.
enum class LinkType
{
    Permanent, // the fixed cabling, up to PERMANENT_LINK_METRES
    Channel,   // the fixed cabling with its patch cords, up to CHANNEL_METRES
};

// What a record is judged against: the current standard, the pair count, the rule and, with a job, the
// link type.
struct Evaluation
{
    // Standard 0, four pairs, the tester's rule and no link type unless told otherwise: a constructor,
    // so that what names the first fields alone leaves the link type out knowingly.
    Evaluation(const CablingStandard* standard_ = &standardAt(0), bool pairs4_ = true,
               VerdictRule rule_ = VerdictRule::Tester, std::optional<LinkType> link_ = std::nullopt)
        : standard(standard_), pairs4(pairs4_), rule(rule_), link(link_)
    {
    }

    const CablingStandard* standard = &standardAt(0);
    bool pairs4 = true;
    VerdictRule rule = VerdictRule::Tester;
    // The job's link type; none without a job, and then no length is judged.
    std::optional<LinkType> link;

    // Pairs whose checks decide the verdicts: all four, or TX and RX of a 2-pair cable.
    int pairCount() const { return pairs4 ? PAIR_COUNT : 2; }
};

// Sets or clears the three verdict bits (each only while its measured bit is set) by the tester's
// rule, whatever rule `evaluation` names, and puts an out-of-range velocity factor back to 1.41: the
// bits a binary file keeps are the tester's.
void evaluateRecord(MeasurementRecord& record, const Evaluation& evaluation);

// The flags evaluateRecord would leave in `record` under the rule of `evaluation`, the record left as
// it is: what is shown of a record judged with another standard, pair count or rule than its stored
// bits were set with.
std::uint32_t judgedFlags(const MeasurementRecord& record, const Evaluation& evaluation);

// The flags to show of a record that evaluateRecord has judged with `evaluation`: its own under the
// tester's rule, judged afresh under the strict rule.
std::uint32_t shownFlags(const MeasurementRecord& record, const Evaluation& evaluation);

// Whether one pair's checks pass by `rule`.
bool pairPasses(const PairChecks& checks, VerdictRule rule);

// Share of checks passed by one pair's 100 samples against the first `limits.size()` points.
double attenuationPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                            std::span<const LimitPoint> limits);
double nextPassRatio(std::span<const std::int8_t, FREQUENCY_SAMPLES> samples,
                     std::span<const LimitPoint> limits);

} // namespace kv
