#pragma once
// Matching an open job's labels to the document's reports away from the window's thread: what a
// worker takes of the document (copies of the good reports' records, which share their measured
// values, so the document may change meanwhile), and what it finds for the session to hand on.

#include "document/DocumentFile.h"
#include "files/ReadOptions.h"
#include "job/JobFile.h"
#include "job/JobLabels.h"
#include "model/MeasurementRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// One open file as the worker takes it.
struct LabelSourceFile
{
    DocumentFile::Id id = 0;
    std::string path;     // as the job names it
    std::string diskPath; // where it lies
    std::string testTime; // its reports' unless the job says another
    std::optional<DiskStamp> readStamp;
    bool loaded = false;
    // Each entry's record in the document, to tell on return that the file still lists the same ones.
    std::vector<const MeasurementRecord*> listed;
    std::vector<std::optional<MeasurementRecord>> records; // copies; none for an entry taking no label
    std::vector<std::uint32_t> numbers;
};

// The job and the open files as they stood when the worker was started.
struct LabelSources
{
    std::string jobPath;
    Job job;
    std::vector<LabelSourceFile> files;
    std::size_t reportCount = 0; // of all files, for the progress
};

// What the worker found: the files as the labels see them, each file's stamp as read, the labelling.
struct LabelsFound
{
    std::vector<LabelledFile> files;
    std::vector<std::optional<FileStamp>> stamps;
    JobLabelling labelling;
    bool complete = false; // false when cancelled
};

// The size and SHA-256 of the bytes a file was read from: taken from the disk at `path` while it
// stands as `readStamp` says, before and after; none once it changed. A loaded file without a read
// stamp (saved since it was read) is stamped as it is now: it holds what the program wrote.
std::optional<FileStamp> stampOfBytesRead(const std::string& path, const std::optional<DiskStamp>& readStamp,
                                          bool loaded);

// Finds the labels of `sources` on any thread: each good report's measurement key, each file's
// stamp, the labels matched. `progress` counts the reports keyed; a cancel stops it soon, incomplete.
LabelsFound findLabels(const LabelSources& sources, LoadProgress& progress);

} // namespace kv
