/*
 * Reads a job from JSON text and writes it back, carrying members it does not know through both
 * ways. Reading skips a byte order mark, scans the raw bytes for too deep nesting or too many
 * keys, parses them into a JsonValue tree and lets jobOf check and copy each part; the first fault
 * is thrown as NotJob, which parseJob turns into a Failure. Writing builds the text from the
 * inside out, nested objects and lists before the object that holds them. The file functions add a
 * size limit and, if asked, a stamp of the exact bytes.
 */
#include "job/JobFile.h"

#include "base/Sha256.h"
#include "files/SafeFileWrite.h"
#include "job/JsonTree.h"
#include "job/LabelPlan.h"
#include "job/SmallFile.h"
#include "model/TestTime.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace kv {

namespace {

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
    // Its size is the current depth: with 32 brackets open, the next opening one is refused.
    std::vector<std::size_t> keys; // of each object or list open, innermost last
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and the brackets and colons that follow in it are not counted.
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
            // A closing bracket too many, or one of the wrong kind, is let pass here; this scan
            // measures only depth and keys, and the parser judges the syntax.
            if (!keys.empty())
                keys.pop_back();
        } else if (c == ':' && !keys.empty() && ++keys.back() > MAX_OBJECT_KEYS) {
            // Outside strings a colon follows a key, so counting colons counts keys, repeated ones
            // included: 1000 pass, the next one is refused.
            return "an object has more than " + std::to_string(MAX_OBJECT_KEYS) + " keys";
        }
    }
    return {};
}

using Kind = JsonValue::Kind;

// The object `value`, or the reader fails naming `what`.
const JsonValue& objectOf(const JsonValue& value, const std::string& what)
{
    if (value.kind != Kind::Object)
        notJob(what + " is no object");
    return value;
}

// The text of member `key` of `object`; empty when it is absent.
std::string textOf(const JsonValue& object, const char* key, const std::string& where)
{
    const JsonValue* found = object.member(key);
    // A null reads as an absent text, and callers cannot tell either from an empty one.
    if (!found || found->kind == Kind::Null)
        return {};
    if (found->kind != Kind::Text)
        notJob("\"" + std::string(key) + "\" " + where + "is no text");
    if (found->text.find('\0') != std::string::npos)
        notJob("\"" + std::string(key) + "\" " + where + "holds a NUL character");
    return found->text;
}

// The whole number written as `written` ("-0" is 0), or none when it is no whole number from 0 or
// lies past UINT64_MAX.
std::optional<std::uint64_t> wholeNumber(std::string_view written)
{
    // Refused even where the value would be whole, as in 1.0 or 1e3.
    if (written.find_first_of(".eE") != std::string_view::npos)
        return std::nullopt;
    if (written.starts_with('-'))
        return written == "-0" ? std::optional<std::uint64_t>(0) : std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
    // from_chars reports a value past the range as an error, so 18446744073709551616 gives none;
    // the check of the end refuses text with anything left after the digits.
    if (error != std::errc() || end != written.data() + written.size())
        return std::nullopt;
    return value;
}

// The whole number of member `key`, from `least` to `most`; `otherwise` when it is absent.
std::uint64_t numberOf(const JsonValue& object, const char* key, std::uint64_t least, std::uint64_t most,
                       std::uint64_t otherwise, const std::string& where)
{
    const JsonValue* found = object.member(key);
    // Only an absent member gets the default, which is not held to the range. A null is refused
    // below, unlike in textOf.
    if (!found)
        return otherwise;
    // Works on the digits as written, so that large values up to UINT64_MAX stay exact.
    const std::optional<std::uint64_t> value =
        found->kind == Kind::Number ? wholeNumber(found->written) : std::nullopt;
    if (!value)
        notJob("\"" + std::string(key) + "\" " + where + "is no whole number from " + std::to_string(least) +
               " to " + std::to_string(most));
    if (*value < least || *value > most)
        notJob("\"" + std::string(key) + "\" " + where + "is not from " + std::to_string(least) + " to " +
               std::to_string(most));
    return *value;
}

// The members of `object` not named in `known`, each value as written.
UnknownMembers unknownOf(const JsonValue& object, std::initializer_list<std::string_view> known)
{
    UnknownMembers unknown;
    // The value's own JSON text is copied, so objectText can put it back without understanding it.
    for (const auto& [key, value] : object.members)
        if (std::find(known.begin(), known.end(), key) == known.end())
            unknown.emplace_back(key, std::string(value.written));
    return unknown;
}

bool isSha256(std::string_view text)
{
    // Upper-case digits are refused, and so is an empty text.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isDate(std::string_view text)
{
    // A date is judged as the midnight it begins with: 2024-05-01 is tested as
    // 2024-05-01T00:00:00.
    return text.size() == 10 && isTestTime(std::string(text) + "T00:00:00");
}

JobDetails detailsOf(const JsonValue& object)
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
    // Must name the same keys as are read above. A key listed here but not read would be lost at
    // the next write, as it lands neither in a field nor among the unknown members.
    d.unknown = unknownOf(object, {"name", "customer", "site", "contractor", "operator", "testerModel",
                                   "testerSerial", "calibrated", "notes"});
    return d;
}

JobFileEntry fileOf(const JsonValue& object, std::size_t index)
{
    // Messages count from 1, the index from 0.
    const std::string where = "of file " + std::to_string(index + 1) + " ";
    objectOf(object, "file " + std::to_string(index + 1));
    JobFileEntry f;
    f.path = textOf(object, "path", where);
    if (f.path.empty())
        notJob("file " + std::to_string(index + 1) + " has no \"path\"");
    // The stamp is optional as a whole: with neither member, `seen` stays unset. A size without a
    // hash is refused, because the missing text is no SHA-256.
    if (object.member("size") || object.member("sha256")) {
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

LabelledReport reportOf(const JsonValue& object, std::size_t index)
{
    const std::string where = "of report " + std::to_string(index + 1) + " ";
    objectOf(object, "report " + std::to_string(index + 1));
    LabelledReport r;
    r.label = textOf(object, "label", where);
    r.tested = textOf(object, "tested", where);
    r.measurement = textOf(object, "measurement", where);
    r.file = textOf(object, "file", where);
    r.number = std::uint32_t(numberOf(object, "number", 0, UINT32_MAX, 0, where));
    // An empty label is allowed here, as a report may carry only a test time; the check further
    // down refuses one that has neither.
    if (!r.label.empty())
        if (const std::string problem = labelProblem(r.label); !problem.empty())
            notJob(problem + " (report " + std::to_string(index + 1) + ")");
    if (!r.tested.empty() && !isTestTime(r.tested))
        notJob("\"tested\" " + where + "is no time YYYY-MM-DDTHH:MM:SS");
    if (r.label.empty() && r.tested.empty())
        notJob("report " + std::to_string(index + 1) + " has neither \"label\" nor \"tested\"");
    // This member is required: when absent it reads as empty and fails the length test.
    if (!isSha256(r.measurement))
        notJob("\"measurement\" " + where + "is not 64 hexadecimal digits");
    r.unknown = unknownOf(object, {"label", "tested", "measurement", "file", "number"});
    return r;
}

const std::vector<JsonValue>& arrayOf(const JsonValue& top, const char* key)
{
    // Static, so that the reference returned for an absent list stays valid. Otherwise the
    // reference points into `top` and lives as long as that does.
    static const std::vector<JsonValue> empty;
    const JsonValue* found = top.member(key);
    if (!found)
        return empty;
    if (found->kind != Kind::List)
        notJob("\"" + std::string(key) + "\" is no list");
    return found->items;
}

Job jobOf(const JsonValue& top)
{
    if (top.kind != Kind::Object)
        notJob("it is no JSON object");
    // Format and version are judged before anything else, so a file of a newer version is refused
    // as such and not for some member whose meaning changed.
    if (textOf(top, "format", "") != JOB_FORMAT_NAME)
        notJob("its \"format\" is not \"" + std::string(JOB_FORMAT_NAME) + "\"");
    // The default 0 lies below the least value allowed, so it can only mean that the member is
    // absent; a written 0 has already been refused by numberOf.
    const auto version = numberOf(top, "version", 1, UINT32_MAX, 0, "");
    if (version == 0)
        notJob("it has no \"version\"");
    if (version > JOB_FORMAT_VERSION)
        notJob("it was written by a newer Kabview (version " + std::to_string(version) + ")");
    Job job;
    if (const JsonValue* details = top.member("details"))
        job.details = detailsOf(*details);
    job.standard = int(numberOf(top, "standard", 0, 7, 0, ""));
    const auto pairs = numberOf(top, "pairs", 2, 4, 4, "");
    // The range lets 3 through, which is refused here; an absent member counts as 4.
    if (pairs != 2 && pairs != 4)
        notJob("\"pairs\" is neither 4 nor 2");
    job.pairs4 = pairs == 4;
    const std::string rule = textOf(top, "rule", "");
    if (rule != "" && rule != "tester" && rule != "strict")
        notJob("\"rule\" is neither \"tester\" nor \"strict\"");
    // A file without a rule gets Tester, whereas newJob starts with Strict.
    job.rule = rule == "strict" ? VerdictRule::Strict : VerdictRule::Tester;
    const std::string link = textOf(top, "link", "");
    if (link != "" && link != "permanent" && link != "channel")
        notJob("\"link\" is neither \"permanent\" nor \"channel\"");
    // Without the member the link is left as it was, and formatJob writes one only when it is set.
    if (!link.empty())
        job.link = link == "channel" ? LinkType::Channel : LinkType::Permanent;

    std::unordered_set<std::string> paths;
    const std::vector<JsonValue>& files = arrayOf(top, "files");
    for (std::size_t i = 0; i < files.size(); ++i) {
        job.files.push_back(fileOf(files[i], i));
        // Paths are compared character by character, so two spellings of the same file both pass.
        if (!paths.insert(job.files.back().path).second)
            notJob("the file " + job.files.back().path + " is listed twice");
    }
    std::unordered_set<std::string> planned;
    const std::vector<JsonValue>& labels = arrayOf(top, "plannedLabels");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].kind != Kind::Text)
            notJob("planned label " + std::to_string(i + 1) + " is no text");
        std::string label = labels[i].text;
        if (const std::string problem = labelProblem(label); !problem.empty())
            notJob(problem + " (planned label " + std::to_string(i + 1) + ")");
        // A repeated label is dropped without a fault, unlike a repeated file, and the first keeps
        // its place. The set takes a copy, so the label can be moved into the job afterwards.
        if (planned.insert(label).second)
            job.plannedLabels.push_back(std::move(label));
    }
    const std::vector<JsonValue>& reports = arrayOf(top, "reports");
    for (std::size_t i = 0; i < reports.size(); ++i)
        job.reports.push_back(reportOf(reports[i], i));
    job.unknown = unknownOf(top, {"format", "version", "details", "standard", "pairs", "rule", "link",
                                  "files", "plannedLabels", "reports"});
    return job;
}

// `members` (each a key and its value as JSON text) then those of `unknown` whose keys they do not
// hold, as an object set `depth` levels in the way nlohmann's dump(2) sets it.
std::string objectText(UnknownMembers members, const UnknownMembers& unknown, std::size_t depth)
{
    // Taken before anything is appended: unknown members are compared with the given ones alone,
    // not with each other. A given member wins over an unknown one of the same key.
    const std::size_t known = members.size();
    for (const auto& member : unknown)
        if (std::none_of(members.begin(), members.begin() + std::ptrdiff_t(known),
                         [&](const auto& m) { return m.first == member.first; }))
            members.push_back(member);
    if (members.empty())
        return "{}";
    // With depth 1 the members stand 4 blanks in and the closing brace 2. The opening brace gets
    // no indent, since it follows a key or an indent the caller has set.
    const std::string indent(2 * (depth + 1), ' ');
    std::string text = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i)
        text.append(indent)
            .append(jsonTextOf(members[i].first))
            .append(": ")
            .append(members[i].second)
            .append(i + 1 < members.size() ? ",\n" : "\n");
    return text.append(2 * depth, ' ').append("}");
}

// The values `items` (each as JSON text) as a list set `depth` levels in, as dump(2) sets it.
std::string listText(const std::vector<std::string>& items, std::size_t depth)
{
    if (items.empty())
        return "[]";
    // Indents only the first line of each item. An item of several lines must have been built one
    // level deeper than the list: the lists here use depth 1, their objects 2.
    const std::string indent(2 * (depth + 1), ' ');
    std::string text = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        text.append(indent).append(items[i]).append(i + 1 < items.size() ? ",\n" : "\n");
    return text.append(2 * depth, ' ').append("]");
}

// The size and SHA-256 of `bytes`.
FileStamp stampOfBytes(std::string_view bytes)
{
    return FileStamp{bytes.size(), sha256Hex(bytes)};
}

} // namespace

Job newJob()
{
    // These choices differ from what parseJob gives a file that names no rule or link.
    Job job;
    job.rule = VerdictRule::Strict;
    job.link = LinkType::Permanent;
    return job;
}

Result<Job> parseJob(std::string_view bytes)
{
    // A UTF-8 byte order mark is passed over, since it is no part of the JSON.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    try {
        if (const std::string problem = shapeProblem(bytes); !problem.empty())
            notJob(problem);
        // Parsed under the same depth limit as the scan above.
        const Result<JsonValue> top = readJsonTree(bytes, MAX_JSON_DEPTH);
        if (!top)
            notJob(top.failure().detail);
        // The texts are copied into the job, so it does not depend on the tree, which ends with
        // this block.
        return jobOf(top.value());
    } catch (const NotJob& fault) {
        return Failure{FailureKind::NotJobFile, {}, 0, fault.detail};
    } catch (const std::bad_alloc&) {
        // Must stand before std::exception, from which bad_alloc derives; otherwise a lack of
        // memory would be reported as a faulty job file.
        return Failure{FailureKind::NotEnoughMemory, {}, 0, {}};
    } catch (const std::exception& fault) {
        return Failure{FailureKind::NotJobFile, {}, 0, fault.what()};
    }
}

std::string formatJob(const Job& job)
{
    // A text that is not UTF-8 (a label typed in another encoding) is written with U+FFFD in its
    // place; members this version does not know are written as they were read.
    const JobDetails& d = job.details;
    // Empty texts are written as "" and read back just as absent ones are.
    const std::string details = objectText({{"name", jsonTextOf(d.name)},
                                            {"customer", jsonTextOf(d.customer)},
                                            {"site", jsonTextOf(d.site)},
                                            {"contractor", jsonTextOf(d.contractor)},
                                            {"operator", jsonTextOf(d.operatorName)},
                                            {"testerModel", jsonTextOf(d.testerModel)},
                                            {"testerSerial", jsonTextOf(d.testerSerial)},
                                            {"calibrated", jsonTextOf(d.calibrated)},
                                            {"notes", jsonTextOf(d.notes)}},
                                           d.unknown, 1);
    std::vector<std::string> files;
    files.reserve(job.files.size());
    for (const JobFileEntry& f : job.files) {
        UnknownMembers members{{"path", jsonTextOf(f.path)}};
        // Both members are written or neither, which is what fileOf expects.
        if (f.seen) {
            members.emplace_back("size", std::to_string(f.seen->size));
            members.emplace_back("sha256", jsonTextOf(f.seen->sha256));
        }
        files.push_back(objectText(std::move(members), f.unknown, 2));
    }
    std::vector<std::string> planned;
    planned.reserve(job.plannedLabels.size());
    for (const std::string& label : job.plannedLabels)
        planned.push_back(jsonTextOf(label));
    std::vector<std::string> reports;
    reports.reserve(job.reports.size());
    for (const LabelledReport& r : job.reports)
        reports.push_back(objectText({{"label", jsonTextOf(r.label)},
                                      {"tested", jsonTextOf(r.tested)},
                                      {"measurement", jsonTextOf(r.measurement)},
                                      {"file", jsonTextOf(r.file)},
                                      {"number", std::to_string(r.number)}},
                                     r.unknown, 2));
    // Values that are not texts are given as ready JSON, so the rule carries its own quotes while
    // numbers go without.
    UnknownMembers top{{"format", jsonTextOf(JOB_FORMAT_NAME)},
                       {"version", std::to_string(JOB_FORMAT_VERSION)},
                       {"details", details},
                       {"standard", std::to_string(job.standard)},
                       {"pairs", job.pairs4 ? "4" : "2"},
                       {"rule", job.rule == VerdictRule::Strict ? "\"strict\"" : "\"tester\""}};
    if (job.link)
        top.emplace_back("link", *job.link == LinkType::Channel ? "\"channel\"" : "\"permanent\"");
    top.insert(top.end(), {{"files", listText(files, 1)},
                           {"plannedLabels", listText(planned, 1)},
                           {"reports", listText(reports, 1)}});
    // Unknown members of the job itself come after the known ones, and the text ends with a line
    // break.
    return objectText(std::move(top), job.unknown, 0) + "\n";
}

Result<Job> readJobFile(const std::string& path, FileStamp* bytesRead)
{
    const Result<std::string> bytes = readSmallFile(path, MAX_JOB_FILE_SIZE);
    if (!bytes)
        return bytes.failure();
    // Set before parsing, so the caller has the stamp even when the bytes turn out to be no job;
    // when reading fails it stays untouched. It covers the raw bytes, a byte order mark included.
    if (bytesRead)
        *bytesRead = stampOfBytes(bytes.value());
    Result<Job> job = parseJob(bytes.value());
    if (!job) {
        // parseJob sees only bytes and leaves the path empty, so it is filled in here.
        Failure failure = job.failure();
        failure.path = path;
        return failure;
    }
    return job;
}

Result<void> writeJobFile(const std::string& path, const Job& job, FileStamp* bytesWritten)
{
    const std::string bytes = formatJob(job);
    // A job the reader would refuse is not written: the old file stays readable.
    if (bytes.size() > MAX_JOB_FILE_SIZE)
        return Failure{FailureKind::JobTooLarge, path, 0, {}};
    Result<void> written = replaceFileContents(path, bytes);
    // The stamp is set only once the write succeeded, so after a failure the caller still holds
    // the earlier one.
    if (written && bytesWritten)
        *bytesWritten = stampOfBytes(bytes);
    return written;
}

} // namespace kv
