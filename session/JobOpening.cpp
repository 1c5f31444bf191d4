/*
 * Opens a job in a session and reads its files one after another into the session's document. The
 * job file is read before the session is touched, then the session takes the job and gives the
 * paths, and the labels are applied once all files are in.
 */
#include "session/JobOpening.h"

#include "document/DocumentFile.h"

#include <algorithm>
#include <new>

namespace kv {

namespace {

// Reads the file of `read` into `listed` with `evaluation`, keeping its fingerprints and the stamp of
// the bytes read; a file that cannot be read, or not held in memory, stays listed with why.
void readInto(Document& document, DocumentFile& listed, JobFileRead& read, const Evaluation& evaluation)
{
    // Taken before the bytes are read, so a file changed in between no longer matches its stamp.
    const std::optional<DiskStamp> stamp = diskStampOf(read.path);
    Result<FingerprintedFile> file = fingerprintFile(read.path, evaluation);
    if (!file) {
        read.unread = file.failure();
        document.setFailed(listed, file.failure());
        return;
    }
    FingerprintedFile& loaded = file.value();
    try {
        document.setLoaded(listed, ReportScan{std::move(loaded.entries), std::move(loaded.records), false},
                           evaluation, stamp);
        // Moved only after setLoaded succeeded, so a file that did not fit in memory has no
        // fingerprints.
        read.fingerprints = std::move(loaded.fingerprints);
    } catch (const std::bad_alloc&) {
        read.unread = Failure{FailureKind::NotEnoughMemory, read.path, 0, {}};
        document.setFailed(listed, *read.unread);
    }
}

} // namespace

Result<std::vector<JobFileRead>> openJobWithFiles(Session& session, const std::string& jobPath)
{
    Result<Job> job = readJobFile(jobPath);
    if (!job)
        return job.failure();
    std::vector<JobFileRead> files;
    // The names are copied now because the job is moved into the session next.
    for (const JobFileEntry& entry : job.value().files)
        files.push_back({{}, entry.path, std::nullopt, false, {}});
    const std::vector<std::string> paths = session.openJob(std::move(job).value(), jobPath);
    const Evaluation evaluation = session.evaluation().get();
    Document& document = session.document();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Relies on openJob giving one path per file in the job's order.
        files[i].path = paths[i];
        readInto(document, document.addFile(paths[i]), files[i], evaluation);
    }
    const std::vector<std::string> changed = session.job().applyLabels();
    // Matched by the name the job uses, not by the resolved path; an unread file is not called
    // changed.
    for (JobFileRead& file : files)
        file.changed = !file.unread && std::ranges::find(changed, file.named) != changed.end();
    return files;
}

} // namespace kv
