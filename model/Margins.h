#pragma once
// Headroom of a record's NEXT and attenuation against a standard: the worst margin of each pair and test.

#include "model/Evaluation.h"
#include "model/MeasurementRecord.h"
#include "model/PairChecks.h"

#include <array>

namespace kv {

// The margins of one test (NEXT or attenuation) of one record, over the checks its pass bit is set from.
// By the tester's rule a test can pass with a worst margin below zero: a pair needs only more than
// PASS_RATIO of its checks. Worst margins count the checks within the table's range only.
struct TestMargins
{
    bool measured = false; // the test's measured bit; when clear nothing below is filled
    int pairCount = 0;     // pairs walked: 4, or TX and RX of a 2-pair cable; the others hold no checks
    std::array<PairChecks, PAIR_COUNT> pairs{}; // TX, RX, BI3, BI4
    // The smallest margin over the pairs walked, and its pair (0..3, -1 when none); on a tie the pair
    // that comes first, and within it the check that comes first in walk order (the lower frequency).
    WorstMargin worst;
    int worstPair = -1;
    // The pair with the smallest share of checks passed within the range among the pairs walked, the
    // first on a tie; -1 when none was walked. Its checks within the range are the ones shown beside
    // the verdict ("51 of 52").
    int weakestPair = -1;

    // The checks of the weakest pair; only when weakestPair >= 0.
    const PairChecks& weakest() const { return pairs[static_cast<std::size_t>(weakestPair)]; }
};

// Both tests of one record.
struct RecordMargins
{
    TestMargins next;
    TestMargins attenuation;
};

// The margins of a record's NEXT and attenuation against the standard and pair count of `evaluation`,
// walking a test only while its measured bit is set; the verdict bits are neither read nor changed.
RecordMargins marginsOf(const MeasurementRecord& record, const Evaluation& evaluation);

} // namespace kv
