#pragma once
// A job with its report files: where the files are, what they hold now, whether they changed since
// the job last saw them, and the labels the job gives their reports.

#include "base/Result.h"
#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "job/JobFile.h"
#include "job/JobLabels.h"
#include "model/Evaluation.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

// Where the report file the job at `jobPath` names `path` lies: an absolute `path` as it stands,
// a relative one taken from the job file's folder; a job opened through a symbolic link names the
// files beside the job file the link points to, where saving it writes.
std::string jobFilePath(const std::string& jobPath, const std::string& path);

// How the job at `jobPath` names the file at `filePath`: relative to the job file's folder (a link to
// the job followed, as jobFilePath), "/" between folders ("../site-b/floor 2.txt").
std::string pathInJob(const std::string& jobPath, const std::string& filePath);

// Whether a job naming a file `path` reaches outside its own folder: an absolute path, or one that
// climbs out of the folder with "..". A job received from someone else may name any file that way.
bool isOutsideJobFolder(const std::string& path);

// The size and SHA-256 of the file at `path` as it is now, or why it cannot be read.
Result<FileStamp> fileStampOf(const std::string& path);

// Whether the report of `entry` can carry a label: a good report, read whole; an error entry takes none.
bool takesLabel(const ReportEntry& entry);

// The reports of `entries` (a file the job names `path`) as the labels see them, taking
// `testTime` unless the job says another.
LabelledFile labelledFile(std::string path, std::span<const ReportEntry> entries, std::string testTime);

// The evaluation a job's reports are judged with: its standard, pair count, rule and link type.
Evaluation evaluationOf(const Job& job);

// A job with every one of its files loaded.
struct LoadedJob
{
    std::string path; // the job file
    Job job;
    std::vector<ReportScan> entries; // each file's reports and their records; none for a file not read
    std::vector<std::optional<Failure>> unread; // why a file could not be read
    std::vector<FileFingerprints> fingerprints; // each file's and its reports'; none for a file not read
    std::vector<LabelledFile> files;
    // For a file the job lists again under another path (a hard link, "./a.txt" beside "a.txt"): the
    // index of its first listing, which alone holds its reports.
    std::vector<std::optional<std::size_t>> sameAs;
    JobLabelling labelling;

    // Whether the file at `index` was read and differs from what the job last saw of it.
    bool changed(std::size_t index) const;
};

// The job at `jobPath` with its files read as Open reads them, judged by the job's standard and
// pair count, and the labels it gives their reports. A file that cannot be read is listed in
// `unread` and holds no reports, as does a file listed again under another path (`sameAs`); a job
// file that cannot be read is the failure.
Result<LoadedJob> loadJob(const std::string& jobPath);

} // namespace kv
