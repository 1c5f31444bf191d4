#pragma once
// The interface texts that the data text and the pictures are built with, all of one language
// (UTF-8). They come from the language tables (texts/TextTables.h fills them).

#include "model/MeasurementRecord.h"

#include <array>
#include <string>

namespace kv {

// The phrases of the data text, each as the table gives it (some end with a tab or a blank).
struct DataTextPhrases
{
    std::string measuredBy; // before the device number
    std::string wireMapCorrect;
    std::string wireMapNotCorrect;
    std::string wireMapNotMeasured;
    std::string velocityFactorUsed; // before the velocity factor
    std::string lengthMetres;       // caption of the length line
    std::string lengthNotMeasured;
    std::string noiseDecibels; // caption of the noise line
    std::string noiseNotMeasured;
    std::string resistanceOhms; // caption of the resistance line
    std::string resistanceNotMeasured;
    std::string attenuationMatched; // each verdict is followed by the standard's name
    std::string attenuationNotMatched;
    std::string attenuationNotMeasured;
    std::string nextMatched;
    std::string nextNotMatched;
    std::string nextNotMeasured;
    std::string cableMatched;
    std::string cableNotMatched;
    std::string errorAtLine; // before the line number of a report that could not be read
};

// The forms of a count as a language needs them, each with "%1" where the number goes: the form
// for 1, for 2 to 4 and for 5 ("%1 кабель", "%1 кабеля", "%1 кабелей"; English "%1 cable" and
// "%1 cables" twice).
struct CountForms
{
    std::string one;
    std::string few;
    std::string many;
};

// How a language chooses among the forms of a count.
enum class PluralRule
{
    English, // 1 takes the first form, every other number the last
    Russian, // 1, 21, 101 the first; 2-4, 22-24 the second; 0, 5-20, 25-30, 111 the last
};

// The names of the wire map's faults, each with "%1" where its wires go ("reversed pair %1"), in
// the order of WireFaultKind: open, short, reversed pair, crossed pairs, miswire.
using WireFaultNames = std::array<std::string, 5>;

// The texts of the summary table, its counts and the tree's tooltips of reports.
struct SummaryPhrases
{
    PluralRule plurals = PluralRule::English;
    std::array<std::string, 11> columnTitles; // File, №, Device, ... Verdict
    std::string wireMapCorrect;               // the wire map column
    std::string wireMapNotCorrect;
    std::string wireMapNotMeasured;
    WireFaultNames wireFaults;       // the wire map column of a map not correct, and the tooltip
    std::string marginNotMeasured;   // the margin columns of a test not measured
    std::string marginAt;            // "%1 dB at %2 MHz"
    std::string checksOf;            // the checks-passed columns: "%1 of %2"
    std::string matched;             // the verdict column
    std::string matchedByTesterRule; // "matched*": matched by the tester's rule only
    std::string notMatched;
    std::string error;
    std::string wireMapFaults; // "Wire map: %1", %1 the faults joined by "; "
    // "NEXT: NOT matched, %1 of %2 checks within %4 MHz passed, worst margin %3", %3 a margin as
    // marginAt gives it, %4 the standard's range ("1–100"); the same for a test that passed, and for
    // attenuation.
    std::string nextFailed;
    std::string nextPassed;
    std::string attenuationFailed;
    std::string attenuationPassed;
    std::string testerRule; // the rule in use, as the summary and the certificate name it
    std::string strictRule;
    // "passed by the tester's rule: %1 of %2 %3 checks within %4 MHz outside the limit", %3 "NEXT" or
    // "attenuation" as testNames say them.
    std::string testerRuleReason;
    std::array<std::string, 2> testNames; // NEXT, attenuation
    // The length: "Length: %1 m, within the %2 m of a %3" passed, its NOT matched form, and "Length: %1
    // m, shown, not judged" with an ISO/IEC standard; the link types as %3 names them.
    std::string lengthPassed;
    std::string lengthFailed;
    std::string lengthShown;
    std::array<std::string, 2> linkNames; // permanent link, channel
    std::string resistanceOver;           // "resistance %1 over 1000 Ohm", %1 the pairs ("BI3, BI4")
    std::string marginRange;              // "worst margins within %1–%2 MHz"
    std::string countsLine;               // "%1: %2, %3, %4": cables, matched, not matched, errors
    CountForms cables;
    CountForms matchedCount;
    CountForms byTesterRuleCount; // "%1 of them by the tester's rule only"
    CountForms notMatchedCount;
    CountForms errors;
    CountForms reports;
    // A job's words: the label column's title, the verdicts of a retest's earlier report and of a
    // planned label without report, and their counts.
    std::string labelTitle;
    std::string superseded; // "superseded"
    std::string notTested;  // "not tested"
    CountForms supersededCount;
    CountForms notTestedCount;
};

// Captions of the four strips of a picture, TX first.
using PairCaptions = std::array<std::string, PAIR_COUNT>;

struct InterfaceTexts
{
    DataTextPhrases dataText;
    SummaryPhrases summary;
    PairCaptions pairNames;     // the Length picture's strips: "Pair TX" ...
    PairCaptions pairLinkNames; // the NEXT and Attenuation pictures' strips: "Pair TX -> Pair RX" ...
};

} // namespace kv
