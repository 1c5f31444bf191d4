#pragma once
// The reports and files a certificate is made of, gathered from what a caller holds: files read
// with their fingerprints (kabview-cli), a job with its files, or the open document (the window),
// whose digests of bytes as read are taken by reading the files again while they stand as read.

#include "document/Document.h"
#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "job/JobLoading.h"
#include "session/CertificateContents.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kv {

// A file read again on a worker for the digests of bytes as read.
struct DigestSource
{
    std::string path;
    DiskStamp stamp;                 // the file as it was read
    std::size_t entries = 0;         // the entries listed when it was read
    std::optional<std::size_t> file; // the file of CertificateSources::files waiting for its SHA-256
    // The reports of CertificateSources::reports waiting for their fingerprints, with their numbers
    // in the file.
    std::vector<std::pair<std::size_t, std::uint32_t>> reports;
};

// What certificateContents takes, and the files to read again before.
struct CertificateSources
{
    std::vector<CertificateFile> files;
    std::vector<ReportToCertify> reports;
    std::vector<DigestSource> toReadAgain;

    // Adds the file `name` read as `entries` with `fingerprints`, and its reports from `first` to
    // `last` (exclusive), each with what `marks` (one per entry, none without a job) says of it.
    void addReadFile(const std::string& name, std::span<const ReportEntry> entries,
                     const FileFingerprints& fingerprints, const std::vector<ReportMark>* marks = nullptr,
                     std::size_t first = 0, std::size_t last = SIZE_MAX);
};

// The files of `job` that could be read, with every report and the labels the job gives them.
CertificateSources certificateSourcesOf(const LoadedJob& job);

// What the certificate of `job` asks beside its reports: the job's details, its planned labels not
// tested, its standard and pair count under the tester's rule.
CertificateRequest certificateRequestOf(const LoadedJob& job);

// What a job says of the report of a document node; the mark of no label without a job.
using MarkOf = std::function<ReportMark(const DocumentNode& node)>;

// The files and reports of the document's `nodes` (a file node stands for all its reports, a report
// node for itself), each file once, records copied: what a worker needs, the document left free to
// change. A file or report edited, moved or saved since it was read says why it has no digest; the
// others are to be read again (readDigestsAgain).
CertificateSources certificateSourcesOf(const std::vector<DocumentNode>& nodes, const MarkOf& markOf);

// Reads each file of `sources.toReadAgain` again while it stands as it was read, and takes the
// SHA-256 and fingerprints of its bytes when it lists the same entries; otherwise they are
// DigestGap::ChangedOnDisk. Stops early, leaving the rest as they are, when `progress` is cancelled.
void readDigestsAgain(CertificateSources& sources, const Evaluation& evaluation, LoadProgress& progress);

} // namespace kv
