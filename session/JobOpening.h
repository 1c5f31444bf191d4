#pragma once
// A job opened with its files read at once, as the window opens one, for what has no window
// (kabview-cli): each file read and fingerprinted into the session's document, what became of it,
// and the labels the job gives its reports.

#include "base/Result.h"
#include "files/ReportFingerprints.h"
#include "session/Session.h"

#include <optional>
#include <string>
#include <vector>

namespace kv {

// One file of an opened job, in the job's order, which is the document's.
struct JobFileRead
{
    std::string path;              // where it was read: the job's name of it taken from the job's folder
    std::string named;             // as the job names it
    std::optional<Failure> unread; // why it could not be read
    bool changed = false;          // read, and not what the job last saw of it
    FileFingerprints fingerprints; // its bytes' and its reports'; none for a file not read
};

// Opens the job at `jobPath` in `session`, whose document must be empty: the job's standard and pair
// count become the evaluation (the rule stays), each of its files is read and judged with it into the
// document (one that cannot be read listed without reports), and the job's labels and test times go to
// the reports. A job file that cannot be read is the failure, and the session is left as it was.
Result<std::vector<JobFileRead>> openJobWithFiles(Session& session, const std::string& jobPath);

} // namespace kv
