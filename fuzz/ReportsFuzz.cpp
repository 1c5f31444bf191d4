// Arbitrary bytes as a report file: the reader, the evaluation with every standard and pair count,
// the data text, both writers, and what the writers give read back.

#include "files/ReportWriters.h"
#include "files/TextReportReader.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "model/WireMapFaults.h"
#include "present/DataText.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

// Every phrase gets the same non-empty word, since judgeEverywhere drops the text built from them:
// the run tests that building it works, not what it says.
kv::DataTextPhrases makeTexts()
{
    kv::DataTextPhrases t;
    for (std::string* s : {&t.measuredBy,
                           &t.wireMapCorrect,
                           &t.wireMapNotCorrect,
                           &t.wireMapNotMeasured,
                           &t.velocityFactorUsed,
                           &t.lengthMetres,
                           &t.lengthNotMeasured,
                           &t.noiseDecibels,
                           &t.noiseNotMeasured,
                           &t.resistanceOhms,
                           &t.resistanceNotMeasured,
                           &t.attenuationMatched,
                           &t.attenuationNotMatched,
                           &t.attenuationNotMeasured,
                           &t.nextMatched,
                           &t.nextNotMatched,
                           &t.nextNotMeasured,
                           &t.cableMatched,
                           &t.cableNotMatched,
                           &t.errorAtLine})
        *s = "text ";
    return t;
}

// Counts entries that are no error and hold a good record. The null test stands before isGood(),
// so an entry without a record adds 0 rather than being dereferenced.
std::size_t goodCount(const kv::ReportScan& entries)
{
    std::size_t count = 0;
    for (const auto& e : entries)
        count += !e.isError() && e.record && e.record->isGood();
    return count;
}

// The span borrows the string's storage, so the string must outlive it and stay unchanged while it
// is read.
std::span<const std::uint8_t> bytes(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The entry judged by every standard and pair count, and shown as the data text each time.
void judgeEverywhere(const kv::ReportEntry& entry)
{
    // Built on the first call and kept, as the fuzzer runs this for a great many inputs in one
    // process.
    static const kv::DataTextPhrases texts = makeTexts();
    for (int standard = 0; standard < kv::STANDARD_COUNT; ++standard) {
        for (bool pairs4 : {true, false}) {
            // The rule follows the pair count, so each standard is judged twice, by Tester with
            // pairs4 set and by Strict without it, not in all four combinations.
            const kv::Evaluation evaluation{&kv::standardAt(standard), pairs4,
                                            pairs4 ? kv::VerdictRule::Tester : kv::VerdictRule::Strict};
            if (entry.record) {
                kv::evaluateRecord(*entry.record, evaluation);
                kv::wireMapFaults(entry.record->values().wireMap, pairs4);
            }
            if (entry.isError())
                kv::errorDataText(entry.errorLine, texts);
            else
                kv::buildDataText(entry.record, entry.record ? kv::shownFlags(*entry.record, evaluation) : 0,
                                  "file.txt", entry.text(), evaluation.standard->name, texts, ",");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the standard and is still read as part of the report: 0x0B is 11, and
    // 11 % 8 gives standard 3. An empty input takes standard 0 without touching data.
    const kv::Evaluation first{&kv::standardAt(data != nullptr && size > 0 ? data[0] % 8 : 0), true};
    const kv::ReportScan entries = kv::scanReports({data, size}, first);

    std::vector<const kv::MeasurementRecord*> records;
    for (const kv::ReportEntry& entry : entries) {
        if (entry.isError() ? entry.record != nullptr : !(entry.record && entry.record->isGood()))
            std::abort(); // an error entry carries its line only, a good one a good record
        judgeEverywhere(entry);
        // An error entry adds a null pointer here, so both writers are also run on lists with
        // gaps.
        records.push_back(entry.record);
    }

    const std::size_t good = goodCount(entries);
    const std::string text = kv::formatTextReports(records);
    const std::string binary = kv::formatBinaryReports(records);
    // Whatever was read is found again in either form.
    if (goodCount(kv::scanReports(bytes(text), first)) != good)
        std::abort();
    if (goodCount(kv::scanReports(bytes(binary), first)) != good)
        std::abort();
    // Each good record takes exactly 1444 bytes and nothing else is written: three give 4332, none
    // gives an empty string, and the nulls of error entries add nothing.
    if (binary.size() != good * 1444)
        std::abort();
    return 0;
}
