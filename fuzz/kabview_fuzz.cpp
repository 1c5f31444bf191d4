// Arbitrary bytes through everything a report file reaches: the reader, the evaluation with every
// standard and pair count, the data text, both writers, and the writers' output read back; the
// summary's CSV and the JSON of kabview-cli, with file names and labels made of the same bytes, read
// back; through the settings file's reader and writer, as the contents of Kabview.ini; and through
// the job file's reader, as the contents of a *.kvjob.

#include "files/ReportWriters.h"
#include "files/TextReportReader.h"
#include "job/JobFile.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "model/WireMapFaults.h"
#include "present/DataText.h"
#include "present/ReportJson.h"
#include "present/Summary.h"
#include "present/SummaryCsv.h"
#include "present/Utf8.h"
#include "settings/IniLines.h"
#include "settings/SettingsFormat.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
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

std::size_t goodCount(const kv::ReportScan& entries)
{
    std::size_t count = 0;
    for (const auto& e : entries)
        count += !e.isError() && e.record && e.record->isGood();
    return count;
}

std::span<const std::uint8_t> bytes(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Whether `after` keeps every line of `before` but the key lines of section Program (whose values
// the program may change) byte for byte and in order, the file's last line perhaps ended now, and
// adds nothing but key lines and a section header.
bool keptWhole(std::string_view before, std::string_view after)
{
    const kv::IniLines old(before);
    const kv::IniLines now(after);
    const auto bytesOf = [](const kv::IniLines& ini, const kv::IniLine& line, bool withEnd) {
        return ini.bytes().substr(line.start, (withEnd ? line.next : line.end) - line.start);
    };
    const auto addable = [](const kv::IniLine& line) {
        return line.kind == kv::IniLine::Kind::Key || line.kind == kv::IniLine::Kind::Section;
    };
    std::size_t next = 0; // the first line of `after` not yet matched
    std::size_t added = 0;
    bool inProgram = false;
    for (std::size_t i = 0; i < old.lines().size(); ++i) {
        const kv::IniLine& line = old.lines()[i];
        if (line.kind == kv::IniLine::Kind::Section)
            inProgram = kv::sameName(line.name, "Program");
        // A key line of the section may be changed: it matches the line in its place, whatever it is.
        const bool changeable = inProgram && line.kind == kv::IniLine::Kind::Key;
        const bool lastUnended = i + 1 == old.lines().size() && line.next == line.end;
        while (next < now.lines().size()) {
            const kv::IniLine& candidate = now.lines()[next];
            if (changeable || bytesOf(now, candidate, !lastUnended) == bytesOf(old, line, !lastUnended))
                break;
            if (!addable(candidate))
                return false;
            ++next;
            ++added;
        }
        if (next == now.lines().size() && !changeable)
            return false; // a line of the file is gone
        if (next < now.lines().size())
            ++next;
    }
    for (; next < now.lines().size(); ++next, ++added) {
        if (!addable(now.lines()[next]))
            return false;
    }
    return added <= 15; // at most the fourteen keys and the section
}

// The bytes as a settings file: read, written back with the values they gave and with a language
// changed, read again. Every line the program does not change stays as it was.
void checkSettings(std::string_view file)
{
    const kv::SettingsValues values = kv::parseSettings(file);
    if (values.standard < 0 || values.standard > 7)
        std::abort();
    const kv::Result<std::string> updated = kv::updatedSettings(file, values);
    if (file.find('\0') != std::string_view::npos) {
        if (updated.ok() || updated.failure().kind != kv::FailureKind::SettingsNotKeptWhole)
            std::abort(); // a file that cannot be kept whole is never written
        return;
    }
    if (!updated.ok()) {
        if (updated.failure().kind != kv::FailureKind::SettingsValueTooLong)
            std::abort(); // nothing else keeps a file from being written
        return;
    }
    if (kv::parseSettings(updated.value()) != values)
        std::abort(); // what is written reads back as the values written
    if (!keptWhole(file, updated.value()))
        std::abort();
    kv::SettingsValues changed = values;
    changed.language = values.language == "Russian" ? "English" : "Russian";
    const kv::Result<std::string> again = kv::updatedSettings(file, changed);
    if (!again.ok() || kv::parseSettings(again.value()) != changed || !keptWhole(file, again.value()))
        std::abort();
}

// The bytes as a job file: a clear failure, or a job that is written and read back as itself.
void checkJob(std::string_view file)
{
    const kv::Result<kv::Job> job = kv::parseJob(file);
    if (!job.ok()) {
        if (job.failure().kind != kv::FailureKind::NotJobFile || job.failure().detail.empty())
            std::abort();
        return;
    }
    const kv::Result<kv::Job> again = kv::parseJob(kv::formatJob(job.value()));
    if (!again.ok() || !(again.value() == job.value()))
        std::abort();
}

// Whether `text` holds a byte a terminal could obey: a C0 control, DEL, or a C1 control.
bool holdsControl(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F)
            return true;
        if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

// `csv` read as RFC 4180 (quoted fields, doubled quotes, CR LF after every record); none when it is
// not well formed.
std::optional<std::vector<std::vector<std::string>>> readCsv(std::string_view csv)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    while (i < csv.size()) {
        std::string& field = fields.back();
        if (csv[i] == '"' && field.empty()) {
            for (++i;; ++i) {
                if (i >= csv.size())
                    return std::nullopt;
                if (csv[i] == '"') {
                    if (i + 1 < csv.size() && csv[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += csv[i];
            }
            if (i < csv.size() && csv[i] != ',' && csv[i] != '\r')
                return std::nullopt;
            continue;
        }
        if (csv[i] == ',') {
            fields.emplace_back();
        } else if (csv[i] == '\r') {
            if (i + 1 >= csv.size() || csv[i + 1] != '\n')
                return std::nullopt;
            records.push_back(std::move(fields));
            fields.assign(1, {});
            ++i;
        } else if (csv[i] == '\n' || csv[i] == '"') {
            return std::nullopt; // a line break or a quote in an unquoted field
        } else {
            field += csv[i];
        }
        ++i;
    }
    if (fields.size() != 1 || !fields[0].empty())
        return std::nullopt; // the last record without its line end
    return records;
}

// A cell from a file or a user as it must come back: valid UTF-8, never taken for a formula.
bool safeCell(std::string_view cell, std::string_view original)
{
    return cell == kv::validUtf8(kv::spreadsheetSafe(original)) &&
           (cell.empty() || std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos);
}

// The rows as the summary's CSV, plain and of a job, with `name` as every row's file and `label` as
// every row's label: every record has the header's fields, and the file, device and label cells come
// back as they were given, made safe. The cells keep what a name holds otherwise: it is data.
void checkCsv(std::vector<kv::SummaryRow> rows, std::string_view name, std::string_view label)
{
    for (const bool job : {false, true}) {
        if (job) {
            for (kv::SummaryRow& row : rows) {
                row.jobLabel.label = label;
                row.jobLabel.tested = label;
            }
            rows.push_back(kv::notTestedRow(label));
        }
        const std::string csv = job ? kv::jobSummaryCsvHeader() + kv::jobSummaryCsvLines(rows)
                                    : kv::summaryCsvHeader() + kv::summaryCsvLines(rows);
        if (kv::validUtf8(csv) != csv)
            std::abort();
        const auto records = readCsv(csv);
        if (!records || records->size() != rows.size() + 1)
            std::abort();
        const std::size_t first = job ? 1 : 0; // the file's column
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string>& fields = (*records)[r + 1];
            if (fields.size() != (*records)[0].size())
                std::abort();
            if (job && !safeCell(fields[0], label))
                std::abort();
            if (!rows[r].notTested && !safeCell(fields[first], name))
                std::abort();
            if (rows[r].verdict != kv::ReportVerdict::Error &&
                !safeCell(fields[first + 2], rows[r].deviceNumber))
                std::abort();
        }
    }
}

// The entries as kabview-cli's JSON of one file named `name`, each with `label` as a job's label:
// valid JSON without a control byte, whose strings read back as given (made UTF-8).
void checkJson(const kv::ReportScan& entries, std::string_view name, std::string_view label,
               const kv::Evaluation& evaluation)
{
    const std::string reason(name);
    std::string out = kv::jsonFileOpening(name, name, entries.empty() ? &reason : nullptr);
    const kv::ReportLabel mark{std::string(label), std::string(label), true, true};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const kv::ReportEntry& e = entries[i];
        if (i)
            out += ',';
        const std::string text = e.text();
        kv::appendJsonEntry(out, {text, e.isError(), e.errorLine, e.record, i % 2 ? &mark : nullptr},
                            evaluation);
    }
    out += "]}";
    if (kv::validUtf8(out) != out || holdsControl(out))
        std::abort();
    const nlohmann::json file = nlohmann::json::parse(out, nullptr, false);
    const std::string named = kv::validUtf8(name);
    if (file.is_discarded() || file.at("path") != named || file.at("name") != named ||
        file.contains("pathBytes") != (named != name) || file.at("entries").size() != entries.size())
        std::abort();
    if (entries.empty() && file.at("reason") != named)
        std::abort();
    const std::string wanted = kv::validUtf8(label);
    for (std::size_t i = 1; i < entries.size(); i += 2) {
        const nlohmann::json& entry = file.at("entries").at(i);
        if (label.empty() ? !entry.at("label").is_null() : entry.at("label") != wanted)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkSettings({reinterpret_cast<const char*>(data), size});
    checkJob({reinterpret_cast<const char*>(data), size});
    static const kv::DataTextPhrases texts = makeTexts();
    const kv::Evaluation first{&kv::standardAt(data != nullptr && size > 0 ? data[0] % 8 : 0), true};
    const kv::ReportScan entries = kv::scanReports({data, size}, first);

    std::vector<const kv::MeasurementRecord*> records;
    for (const kv::ReportEntry& entry : entries) {
        if (entry.isError() ? entry.record != nullptr : !(entry.record && entry.record->isGood()))
            std::abort(); // an error entry carries its line only, a good one a good record
        for (int standard = 0; standard < kv::STANDARD_COUNT; ++standard) {
            for (bool pairs4 : {true, false}) {
                const kv::Evaluation evaluation{&kv::standardAt(standard), pairs4,
                                                pairs4 ? kv::VerdictRule::Tester : kv::VerdictRule::Strict};
                if (entry.record) {
                    kv::evaluateRecord(*entry.record, evaluation);
                    kv::wireMapFaults(entry.record->values().wireMap, pairs4);
                }
                if (entry.isError())
                    kv::errorDataText(entry.errorLine, texts);
                else
                    kv::buildDataText(entry.record,
                                      entry.record ? kv::shownFlags(*entry.record, evaluation) : 0,
                                      "file.txt", entry.text(), evaluation.standard->name, texts, ",");
            }
        }
        records.push_back(entry.record);
    }

    // A name and a label of the input's own bytes: its last and first few.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view name = all.substr(size > 48 ? size - 48 : 0);
    const std::string_view label = all.substr(0, 24);
    std::vector<kv::SummaryRow> rows;
    for (const kv::ReportEntry& entry : entries)
        rows.push_back(kv::summaryRowOf(name, entry.text(), entry.record, first));
    checkCsv(std::move(rows), name, label);
    checkJson(entries, name, label, first);

    const std::size_t good = goodCount(entries);
    const std::string text = kv::formatTextReports(records);
    const std::string binary = kv::formatBinaryReports(records);
    // Whatever was read is found again in either form.
    if (goodCount(kv::scanReports(bytes(text), first)) != good)
        std::abort();
    if (goodCount(kv::scanReports(bytes(binary), first)) != good)
        std::abort();
    if (binary.size() != good * 1444)
        std::abort();
    return 0;
}
