#include "job/JobFile.h"

#include "files/SafeFileWrite.h"
#include "job/LabelPlan.h"
#include "job/SmallFile.h"
#include "model/TestTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// Deeper than any job file: a crafted file nested a million times is refused before it is parsed.
constexpr std::size_t MAX_JSON_DEPTH = 32;
constexpr std::size_t MAX_OBJECT_KEYS = 1000;

// Thrown inside the reader only, caught at its door: what is wrong with the file.
struct NotJob
{
    std::string detail;
};

[[noreturn]] void notJob(std::string detail)
{
    throw NotJob{std::move(detail)};
}

// What makes `bytes` no job file before they are parsed: nesting deeper than any job (the JSON
// library's writer and copies recurse), or an object of more keys than any job has (its ordered
// objects look keys up one by one, so a million keys would take hours). Empty when nothing does.
std::string shapeProblem(std::string_view bytes)
{
    std::vector<std::size_t> keys; // of each object or list open, innermost last
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (keys.size() == MAX_JSON_DEPTH)
                return "it is nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
            keys.push_back(0);
        } else if (c == ']' || c == '}') {
            if (!keys.empty())
                keys.pop_back();
        } else if (c == ':' && !keys.empty() && ++keys.back() > MAX_OBJECT_KEYS) {
            return "an object has more than " + std::to_string(MAX_OBJECT_KEYS) + " keys";
        }
    }
    return {};
}

// The object `value`, or the reader fails naming `what`.
const Json& objectOf(const Json& value, const std::string& what)
{
    if (!value.is_object())
        notJob(what + " is no object");
    return value;
}

// The text of member `key` of `object`; empty when it is absent.
std::string textOf(const Json& object, const char* key, const std::string& where)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        notJob("\"" + std::string(key) + "\" " + where + "is no text");
    const std::string text = found->get<std::string>();
    if (text.find('\0') != std::string::npos)
        notJob("\"" + std::string(key) + "\" " + where + "holds a NUL character");
    return text;
}

// The whole number of member `key`, from `least` to `most`; `otherwise` when it is absent.
std::uint64_t numberOf(const Json& object, const char* key, std::uint64_t least, std::uint64_t most,
                       std::uint64_t otherwise, const std::string& where)
{
    const auto found = object.find(key);
    if (found == object.end())
        return otherwise;
    if (!found->is_number_unsigned() && !(found->is_number_integer() && found->get<std::int64_t>() >= 0))
        notJob("\"" + std::string(key) + "\" " + where + "is no whole number from " + std::to_string(least) +
               " to " + std::to_string(most));
    const auto value = found->get<std::uint64_t>();
    if (value < least || value > most)
        notJob("\"" + std::string(key) + "\" " + where + "is not from " + std::to_string(least) + " to " +
               std::to_string(most));
    return value;
}

// The members of `object` not named in `known`.
UnknownMembers unknownOf(const Json& object, std::initializer_list<std::string_view> known)
{
    UnknownMembers unknown;
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            unknown.emplace_back(key, value.dump());
    return unknown;
}

bool isSha256(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isDate(std::string_view text)
{
    return text.size() == 10 && isTestTime(std::string(text) + "T00:00:00");
}

JobDetails detailsOf(const Json& object)
{
    objectOf(object, "\"details\"");
    const std::string where = "of the details ";
    JobDetails d;
    d.name = textOf(object, "name", where);
    d.customer = textOf(object, "customer", where);
    d.site = textOf(object, "site", where);
    d.contractor = textOf(object, "contractor", where);
    d.operatorName = textOf(object, "operator", where);
    d.testerModel = textOf(object, "testerModel", where);
    d.testerSerial = textOf(object, "testerSerial", where);
    d.calibrated = textOf(object, "calibrated", where);
    d.notes = textOf(object, "notes", where);
    if (!d.calibrated.empty() && !isDate(d.calibrated))
        notJob("\"calibrated\" is no date YYYY-MM-DD");
    d.unknown = unknownOf(object, {"name", "customer", "site", "contractor", "operator", "testerModel",
                                   "testerSerial", "calibrated", "notes"});
    return d;
}

JobFileEntry fileOf(const Json& object, std::size_t index)
{
    const std::string where = "of file " + std::to_string(index + 1) + " ";
    objectOf(object, "file " + std::to_string(index + 1));
    JobFileEntry f;
    f.path = textOf(object, "path", where);
    if (f.path.empty())
        notJob("file " + std::to_string(index + 1) + " has no \"path\"");
    if (object.contains("size") || object.contains("sha256")) {
        FileStamp stamp;
        stamp.size = numberOf(object, "size", 0, UINT64_MAX, 0, where);
        stamp.sha256 = textOf(object, "sha256", where);
        if (!isSha256(stamp.sha256))
            notJob("\"sha256\" " + where + "is not 64 hexadecimal digits");
        f.seen = stamp;
    }
    f.unknown = unknownOf(object, {"path", "size", "sha256"});
    return f;
}

LabelledReport reportOf(const Json& object, std::size_t index)
{
    const std::string where = "of report " + std::to_string(index + 1) + " ";
    objectOf(object, "report " + std::to_string(index + 1));
    LabelledReport r;
    r.label = textOf(object, "label", where);
    r.tested = textOf(object, "tested", where);
    r.measurement = textOf(object, "measurement", where);
    r.file = textOf(object, "file", where);
    r.number = std::uint32_t(numberOf(object, "number", 0, UINT32_MAX, 0, where));
    if (!r.label.empty())
        if (const std::string problem = labelProblem(r.label); !problem.empty())
            notJob(problem + " (report " + std::to_string(index + 1) + ")");
    if (!r.tested.empty() && !isTestTime(r.tested))
        notJob("\"tested\" " + where + "is no time YYYY-MM-DDTHH:MM:SS");
    if (r.label.empty() && r.tested.empty())
        notJob("report " + std::to_string(index + 1) + " has neither \"label\" nor \"tested\"");
    if (!isSha256(r.measurement))
        notJob("\"measurement\" " + where + "is not 64 hexadecimal digits");
    r.unknown = unknownOf(object, {"label", "tested", "measurement", "file", "number"});
    return r;
}

const Json& arrayOf(const Json& top, const char* key)
{
    static const Json empty = Json::array();
    const auto found = top.find(key);
    if (found == top.end())
        return empty;
    if (!found->is_array())
        notJob("\"" + std::string(key) + "\" is no list");
    return *found;
}

Job jobOf(const Json& top)
{
    if (!top.is_object())
        notJob("it is no JSON object");
    if (textOf(top, "format", "") != JOB_FORMAT_NAME)
        notJob("its \"format\" is not \"" + std::string(JOB_FORMAT_NAME) + "\"");
    const auto version = numberOf(top, "version", 1, UINT32_MAX, 0, "");
    if (version == 0)
        notJob("it has no \"version\"");
    if (version > JOB_FORMAT_VERSION)
        notJob("it was written by a newer Kabview (version " + std::to_string(version) + ")");
    Job job;
    if (const auto details = top.find("details"); details != top.end())
        job.details = detailsOf(*details);
    job.standard = int(numberOf(top, "standard", 0, 7, 0, ""));
    const auto pairs = numberOf(top, "pairs", 2, 4, 4, "");
    if (pairs != 2 && pairs != 4)
        notJob("\"pairs\" is neither 4 nor 2");
    job.pairs4 = pairs == 4;

    std::unordered_set<std::string> paths;
    const Json& files = arrayOf(top, "files");
    for (std::size_t i = 0; i < files.size(); ++i) {
        job.files.push_back(fileOf(files[i], i));
        if (!paths.insert(job.files.back().path).second)
            notJob("the file " + job.files.back().path + " is listed twice");
    }
    std::unordered_set<std::string> planned;
    const Json& labels = arrayOf(top, "plannedLabels");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].is_string())
            notJob("planned label " + std::to_string(i + 1) + " is no text");
        std::string label = labels[i].get<std::string>();
        if (const std::string problem = labelProblem(label); !problem.empty())
            notJob(problem + " (planned label " + std::to_string(i + 1) + ")");
        if (planned.insert(label).second)
            job.plannedLabels.push_back(std::move(label));
    }
    const Json& reports = arrayOf(top, "reports");
    for (std::size_t i = 0; i < reports.size(); ++i)
        job.reports.push_back(reportOf(reports[i], i));
    job.unknown = unknownOf(
        top, {"format", "version", "details", "standard", "pairs", "files", "plannedLabels", "reports"});
    return job;
}

void putUnknown(Json& object, const UnknownMembers& unknown)
{
    for (const auto& [key, text] : unknown)
        if (!object.contains(key))
            object[key] = Json::parse(text, nullptr, false);
}

} // namespace

Result<Job> parseJob(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    try {
        if (const std::string problem = shapeProblem(bytes); !problem.empty())
            notJob(problem);
        const Json top = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (top.is_discarded())
            notJob("it is not JSON");
        return jobOf(top);
    } catch (const NotJob& fault) {
        return Failure{FailureKind::NotJobFile, {}, 0, fault.detail};
    } catch (const std::bad_alloc&) {
        return Failure{FailureKind::NotEnoughMemory, {}, 0, {}};
    } catch (const std::exception& fault) {
        return Failure{FailureKind::NotJobFile, {}, 0, fault.what()};
    }
}

std::string formatJob(const Job& job)
{
    Json top;
    top["format"] = JOB_FORMAT_NAME;
    top["version"] = JOB_FORMAT_VERSION;
    const JobDetails& d = job.details;
    Json details;
    details["name"] = d.name;
    details["customer"] = d.customer;
    details["site"] = d.site;
    details["contractor"] = d.contractor;
    details["operator"] = d.operatorName;
    details["testerModel"] = d.testerModel;
    details["testerSerial"] = d.testerSerial;
    details["calibrated"] = d.calibrated;
    details["notes"] = d.notes;
    putUnknown(details, d.unknown);
    top["details"] = std::move(details);
    top["standard"] = job.standard;
    top["pairs"] = job.pairs4 ? 4 : 2;
    Json files = Json::array();
    for (const JobFileEntry& f : job.files) {
        Json file;
        file["path"] = f.path;
        if (f.seen) {
            file["size"] = f.seen->size;
            file["sha256"] = f.seen->sha256;
        }
        putUnknown(file, f.unknown);
        files.push_back(std::move(file));
    }
    top["files"] = std::move(files);
    top["plannedLabels"] = job.plannedLabels;
    Json reports = Json::array();
    for (const LabelledReport& r : job.reports) {
        Json report;
        report["label"] = r.label;
        report["tested"] = r.tested;
        report["measurement"] = r.measurement;
        report["file"] = r.file;
        report["number"] = r.number;
        putUnknown(report, r.unknown);
        reports.push_back(std::move(report));
    }
    top["reports"] = std::move(reports);
    putUnknown(top, job.unknown);
    // A text that is not UTF-8 (a label typed in another encoding) is written with U+FFFD in its place.
    return top.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Result<Job> readJobFile(const std::string& path)
{
    const Result<std::string> bytes = readSmallFile(path, MAX_JOB_FILE_SIZE);
    if (!bytes)
        return bytes.failure();
    Result<Job> job = parseJob(bytes.value());
    if (!job) {
        Failure failure = job.failure();
        failure.path = path;
        return failure;
    }
    return job;
}

Result<void> writeJobFile(const std::string& path, const Job& job)
{
    return replaceFileContents(path, formatJob(job));
}

} // namespace kv
