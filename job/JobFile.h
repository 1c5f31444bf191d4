#pragma once
// The job file (*.kvjob): UTF-8 JSON kept beside the report files, which it never changes. It holds
// the job's details, the standard and pair count the job is judged by, the report files it covers
// (paths relative to the job file), the planned labels, and each labelled report's label and test
// time. Its keys, in the order written:
//
//   "format": "kabview-job", "version": 1,
//   "details": {"name", "customer", "site", "contractor", "operator", "testerModel",
//               "testerSerial", "calibrated" ("YYYY-MM-DD"), "notes"},
//   "standard": 0 to 7, "pairs": 4 or 2,
//   "rule": "tester" or "strict" (none: "tester", as every job before the key judged),
//   "link": "permanent" or "channel" (none: no length judged, as before the key),
//   "files": [{"path", "size", "sha256"}]            the file's size and SHA-256 as the job last saw it
//   "plannedLabels": ["PP1-J01", ...],
//   "reports": [{"label", "tested", "measurement", "file", "number"}]
//
// A report is found by "measurement", the key of its measurement (job/MeasurementKey.h); "file"
// and "number" (its ordinal there) only choose among reports with the same key. Keys this version
// does not know are kept, in every object, and written back after the keys it knows with their values
// as written (a number of any size as the same digits). A key given twice in one object makes the
// file no job file. A job is never written larger than MAX_JOB_FILE_SIZE, which the reader takes.

#include "base/Result.h"
#include "model/Evaluation.h"
#include "model/JobDetails.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

constexpr std::string_view JOB_FORMAT_NAME = "kabview-job";
constexpr int JOB_FORMAT_VERSION = 1;
// The largest job file read.
constexpr std::size_t MAX_JOB_FILE_SIZE = 64u * 1024 * 1024;

// What the job last saw of a report file: a change since is said, not silently relabelled.
struct FileStamp
{
    std::uint64_t size = 0;
    std::string sha256; // 64 lower-case hexadecimal digits

    bool operator==(const FileStamp&) const = default;
};

// One report file of the job.
struct JobFileEntry
{
    std::string path; // relative to the job file's folder, "/" between folders
    std::optional<FileStamp> seen;
    UnknownMembers unknown;

    bool operator==(const JobFileEntry&) const = default;
};

// One labelled report.
struct LabelledReport
{
    std::string label;        // empty for a report that has only its test time set
    std::string tested;       // its test time (job/TestTime.h); empty: the file's
    std::string measurement;  // its measurement key
    std::string file;         // the path of the file it was last seen in, as in `files`
    std::uint32_t number = 0; // its ordinal there, from 1
    UnknownMembers unknown;

    bool operator==(const LabelledReport&) const = default;
};

struct Job
{
    JobDetails details;
    int standard = 0; // 0 to 7, in the order of the standards
    bool pairs4 = true;
    VerdictRule rule = VerdictRule::Tester;
    std::optional<LinkType> link; // none: the cables' length is not judged
    std::vector<JobFileEntry> files;
    std::vector<std::string> plannedLabels;
    std::vector<LabelledReport> reports;
    UnknownMembers unknown;

    bool operator==(const Job&) const = default;
};

// A job not written yet, as New job and `kabview-cli job new` start it: judged by the strict rule, its
// cables permanent links.
Job newJob();

// The job of a job file's bytes. Anything else (not JSON, a key given twice in one object, nested
// deeper than any job, another format, a newer version, a key of the wrong kind, a bad label, test
// time or path) is NotJobFile, its detail saying what.
Result<Job> parseJob(std::string_view bytes);

// The bytes of the job file of `job`: indented JSON, a line end at the end.
std::string formatJob(const Job& job);

// The job of the file at `path`: as parseJob, the failure naming `path`. With `bytesRead`, the size and
// SHA-256 of the bytes it was read from go there, to tell later whether another writer changed them.
Result<Job> readJobFile(const std::string& path, FileStamp* bytesRead = nullptr);

// Writes `job` to `path` through the safe writer: the old file stays until the new one is whole. A job
// whose file would pass MAX_JOB_FILE_SIZE is JobTooLarge, nothing written. With `bytesWritten`, the size
// and SHA-256 of the bytes written go there.
Result<void> writeJobFile(const std::string& path, const Job& job, FileStamp* bytesWritten = nullptr);

} // namespace kv
