// Arbitrary bytes as a report file written as the summary's CSV and as the JSON of kabview-cli, with
// a file name and a label made of the input's own bytes, and both read back: well formed, each cell
// and string as given, no formula, no control byte.

#include "files/TextReportReader.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "present/ReportJson.h"
#include "present/Summary.h"
#include "present/SummaryCsv.h"
#include "present/Utf8.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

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
    const kv::Evaluation first{&kv::standardAt(data != nullptr && size > 0 ? data[0] % 8 : 0), true};
    const kv::ReportScan entries = kv::scanReports({data, size}, first);

    // A name and a label of the input's own bytes: its last and first few.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view name = all.substr(size > 48 ? size - 48 : 0);
    const std::string_view label = all.substr(0, 24);
    std::vector<kv::SummaryRow> rows;
    for (const kv::ReportEntry& entry : entries)
        rows.push_back(kv::summaryRowOf(name, entry.text(), entry.record, first));
    checkCsv(std::move(rows), name, label);
    checkJson(entries, name, label, first);
    return 0;
}
