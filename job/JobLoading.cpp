/*
 * Loads a job together with the report files it lists. loadJob reads the job file first, because
 * its standard, pair count, rule and link go into reading each report file, then resolves each
 * listed path against the job's folder, reads it, and ends by matching labels over all files. The
 * vectors of LoadedJob run parallel to job.files, so each listed file adds one element to each,
 * even when it is unreadable or a repeat. Only a job file that cannot be read or parsed fails the
 * load; a report file's failure is kept in `unread`.
 */
#include "job/JobLoading.h"

#include "base/FileDescriptor.h"
#include "base/Sha256.h"
#include "files/ReportFile.h"
#include "files/ReportFingerprints.h"
#include "job/MeasurementKey.h"
#include "job/SmallFile.h"
#include "model/Standards.h"
#include "model/TestTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <utility>

namespace kv {

namespace {

// The job file `jobPath` names: the file a symbolic link points to, else `jobPath` as it stands.
std::string followedJobPath(const std::string& jobPath)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(jobPath, error))
        return jobPath;
    // With an error code the call does not throw; a link whose target cannot be resolved leaves
    // the path as given.
    const std::filesystem::path target = std::filesystem::canonical(jobPath, error);
    return error ? jobPath : target.string();
}

// Where a file is, whatever path names it: its device and inode; none when it cannot be told.
std::optional<std::pair<dev_t, ino_t>> identityOf(const std::string& path)
{
    struct stat st;
    // stat follows links, so a link and its target give the same pair.
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return std::pair(st.st_dev, st.st_ino);
}

} // namespace

std::string jobFilePath(const std::string& jobPath, const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    const std::string followed = followedJobPath(jobPath);
    const std::size_t slash = followed.rfind('/');
    if (slash == std::string::npos)
        return path;
    return followed.substr(0, slash + 1) + path;
}

std::string pathInJob(const std::string& jobPath, const std::string& filePath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::absolute(filePath, error).lexically_normal();
    const fs::path folder = fs::absolute(followedJobPath(jobPath), error).lexically_normal().parent_path();
    // Worked out from the text of the paths: a job in /a/jobs and a file /a/data/r give ../data/r.
    // Where no relative path can be formed, the full path is kept.
    const fs::path relative = file.lexically_relative(folder);
    return (relative.empty() ? file : relative).generic_string();
}

bool isOutsideJobFolder(const std::string& path)
{
    const std::filesystem::path named(path);
    if (named.is_absolute())
        return true;
    // Normalising moves the steps up to the front: a/../../b becomes ../b and is outside, a/../b
    // becomes b and is inside.
    const std::filesystem::path normal = named.lexically_normal();
    return !normal.empty() && *normal.begin() == "..";
}

Result<FileStamp> fileStampOf(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer. What kind of file it is
    // gets checked afterwards on the open descriptor, so the check is of the very file that is
    // read.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isOpen())
        return Failure{FailureKind::OpenFailed, path, errno, {}};
    struct stat st;
    if (fstat(fd.get(), &st) != 0)
        return Failure{FailureKind::OpenFailed, path, errno, {}};
    if (!S_ISREG(st.st_mode))
        return Failure{FailureKind::NotRegularFile, path, 0, {}};
    Sha256 digest;
    FileStamp stamp;
    // The size is counted from the pieces hashed, not taken from st_size, so size and digest
    // describe the same bytes even if the file grows meanwhile.
    const Result<void> reading = readPieces(fd.get(), path, [&digest, &stamp](std::span<const char> piece) {
        digest.update(std::string_view(piece.data(), piece.size()));
        stamp.size += piece.size();
        return true;
    });
    if (!reading)
        return reading.failure();
    const Sha256Digest sum = digest.finish();
    stamp.sha256 = hexDigits(sum);
    return stamp;
}

bool takesLabel(const ReportEntry& entry)
{
    return !entry.isError() && entry.record && entry.record->isGood();
}

LabelledFile labelledFile(std::string path, std::span<const ReportEntry> entries, std::string testTime)
{
    LabelledFile file;
    file.path = std::move(path);
    file.testTime = std::move(testTime);
    file.reports.reserve(entries.size());
    for (const ReportEntry& entry : entries) {
        // An entry that takes no label still gets its place, with an empty key, so report indexes
        // agree with `entries`.
        file.reports.push_back(
            {takesLabel(entry) ? measurementKey(*entry.record) : std::string(), entry.number});
    }
    return file;
}

Evaluation evaluationOf(const Job& job)
{
    return Evaluation{&standardAt(job.standard), job.pairs4, job.rule, job.link};
}

bool LoadedJob::changed(std::size_t index) const
{
    return index < files.size() && index < job.files.size() && files[index].stamp && job.files[index].seen &&
           *files[index].stamp != *job.files[index].seen;
}

Result<LoadedJob> loadJob(const std::string& jobPath)
{
    Result<Job> read = readJobFile(jobPath);
    if (!read)
        return read.failure();
    LoadedJob loaded;
    loaded.path = jobPath;
    loaded.job = std::move(read).value();
    const Evaluation evaluation = evaluationOf(loaded.job);
    std::map<std::pair<dev_t, ino_t>, std::size_t> listed;
    for (const JobFileEntry& entry : loaded.job.files) {
        const std::string path = jobFilePath(jobPath, entry.path);
        const std::optional<std::pair<dev_t, ino_t>> identity = identityOf(path);
        loaded.sameAs.push_back(std::nullopt);
        if (identity) {
            // files.size() is the index this entry is about to get. Later listings leave the map
            // as it is, so a third one also points to the first.
            const auto [first, fresh] = listed.emplace(*identity, loaded.files.size());
            if (!fresh) {
                // Its reports are the first listing's: read twice they would count twice.
                loaded.sameAs.back() = first->second;
                loaded.unread.push_back(std::nullopt);
                loaded.entries.emplace_back();
                loaded.fingerprints.emplace_back();
                loaded.files.push_back(labelledFile(entry.path, {}, {}));
                continue;
            }
        }
        Result<FingerprintedFile> readFile = fingerprintFile(path, evaluation);
        Result<std::string> testTime = testTimeOfFile(path);
        // An unreadable file goes on as one with no reports, so its labelled reports end up
        // missing unless another file has a free report with their key.
        loaded.unread.push_back(readFile ? std::nullopt : std::optional<Failure>(readFile.failure()));
        FingerprintedFile file = readFile ? std::move(readFile).value() : FingerprintedFile();
        // The stamp is of the bytes just read, so the file is read once and the stamp cannot
        // describe other bytes than the labels were matched on.
        std::optional<FileStamp> stamp;
        if (!loaded.unread.back()) {
            if (!file.fingerprints.sha256.empty())
                stamp = FileStamp{file.fingerprints.size, file.fingerprints.sha256};
            else if (Result<FileStamp> onDisk = fileStampOf(path))
                stamp = std::move(onDisk).value();
        }
        loaded.entries.push_back(ReportScan{std::move(file.entries), std::move(file.records), false});
        loaded.fingerprints.push_back(std::move(file.fingerprints));
        loaded.files.push_back(labelledFile(entry.path, loaded.entries.back().entries,
                                            testTime ? testTime.value() : std::string()));
        loaded.files.back().stamp = std::move(stamp);
    }
    loaded.labelling = matchLabels(loaded.job, loaded.files);
    return loaded;
}

} // namespace kv
