// Arbitrary bytes through everything a report file reaches: the reader, the evaluation with every
// standard and pair count, the data text, both writers, and the writers' output read back; and
// through the settings file's reader and writer, as the contents of Kabview.ini.

#include "files/ReportWriters.h"
#include "files/TextReportReader.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "present/DataText.h"
#include "settings/SettingsFormat.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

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

std::size_t goodCount(const std::vector<kv::ReportEntry>& entries)
{
    std::size_t count = 0;
    for (const auto& e : entries)
        count += !e.error && e.record && e.record->isGood();
    return count;
}

std::span<const std::uint8_t> bytes(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The bytes as a settings file: read, written back with the values they gave, read again.
void checkSettings(std::string_view file)
{
    const kv::SettingsValues values = kv::parseSettings(file);
    if (values.standard < 0 || values.standard > 7)
        std::abort();
    const kv::Result<std::string> updated = kv::updatedSettings(file, values);
    if (file.find('\0') != std::string_view::npos) {
        if (updated.ok())
            std::abort(); // a file that cannot be kept whole is never written
        return;
    }
    if (updated.ok() && kv::parseSettings(updated.value()) != values)
        std::abort(); // what is written reads back as the values written
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkSettings({reinterpret_cast<const char*>(data), size});
    static const kv::DataTextPhrases texts = makeTexts();
    const kv::Evaluation first{&kv::standardAt(data != nullptr && size > 0 ? data[0] % 8 : 0), true};
    std::vector<kv::ReportEntry> entries = kv::parseReports({data, size}, first);

    std::vector<const kv::MeasurementRecord*> records;
    for (kv::ReportEntry& entry : entries) {
        if (entry.error ? entry.record != nullptr : !(entry.record && entry.record->isGood()))
            std::abort(); // an error entry carries its line only, a good one a good record
        for (int standard = 0; standard < kv::STANDARD_COUNT; ++standard) {
            for (bool pairs4 : {true, false}) {
                const kv::Evaluation evaluation{&kv::standardAt(standard), pairs4};
                if (entry.record)
                    kv::evaluateRecord(*entry.record, evaluation);
                if (entry.error)
                    kv::errorDataText(entry.errorLine, texts);
                else
                    kv::buildDataText(entry.record.get(), "file.txt", entry.text(), evaluation.standard->name,
                                      texts, ",");
            }
        }
        records.push_back(entry.record.get());
    }

    const std::size_t good = goodCount(entries);
    const std::string text = kv::formatTextReports(records);
    const std::string binary = kv::formatBinaryReports(records);
    // Whatever was read is found again in either form.
    if (goodCount(kv::parseReports(bytes(text), first)) != good)
        std::abort();
    if (goodCount(kv::parseReports(bytes(binary), first)) != good)
        std::abort();
    if (binary.size() != good * 1444)
        std::abort();
    return 0;
}
