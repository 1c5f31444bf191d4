/*
 * Gathers files and reports for a certificate from files already read, from a loaded job or from
 * nodes of the open document. The first two bring their fingerprints along, so their digests are
 * filled in at once. For document nodes, certificateSourcesOf copies the records and notes in
 * toReadAgain which digests are still to be had, and readDigestsAgain must then run to fill them
 * in. The two steps are tied by indexes into files and reports, so neither list may be reordered
 * between them.
 */
#include "session/CertificateSources.h"

#include "files/ReportFile.h"
#include "files/ReportFingerprints.h"

#include <algorithm>

namespace kv {

namespace {

// Why the SHA-256 of `file` as read cannot be given: edited, or saved since it was read; none when
// it can (its bytes are read again for it) or when it was not read.
std::optional<DigestGap> fileGap(const DocumentFile& file)
{
    if (file.loadState() != LoadState::Loaded)
        return DigestGap::Unknown;
    // Tested before the stamp and the plain edit, so a file with unsaved changes gets the more
    // exact reason.
    if (file.hasUnsavedChanges())
        return DigestGap::EditedUnsaved;
    if (!file.readStamp())
        return DigestGap::SavedAnew;
    if (file.isChanged())
        return DigestGap::Edited;
    return std::nullopt;
}

// Why the fingerprint of the good report `entry` of `file` as read cannot be given: moved or
// copied, or its file saved since; none when it can.
std::optional<DigestGap> reportGap(const DocumentFile& file, const ReportEntry& entry)
{
    if (entry.marks & ENTRY_CHANGED)
        return DigestGap::MovedOrCopied;
    if (!file.readStamp())
        return DigestGap::SavedAnew;
    return std::nullopt;
}

// The document's files in the order `nodes` first names them, each with the entries its nodes stand
// for, in order.
std::vector<std::pair<DocumentFile*, std::vector<std::size_t>>>
entriesByFile(const std::vector<DocumentNode>& nodes)
{
    // A list searched in order, not a map, because the order in which files are first named is the
    // order of the certificate.
    std::vector<std::pair<DocumentFile*, std::vector<std::size_t>>> files;
    for (const DocumentNode& node : nodes) {
        auto known = std::ranges::find(files, node.file, [](const auto& f) { return f.first; });
        if (known == files.end())
            known = files.insert(files.end(), {node.file, {}});
        if (node.entry) {
            known->second.push_back(*node.entry);
        } else {
            // A file node adds all its entries without looking for those already added, so a
            // report also named by its own node would be listed twice.
            for (std::size_t i = 0; i < node.file->entryCount(); ++i)
                known->second.push_back(i);
        }
    }
    return files;
}

} // namespace

void CertificateSources::addReadFile(const std::string& name, std::span<const ReportEntry> entries,
                                     const FileFingerprints& fingerprints,
                                     const std::vector<ReportMark>* marks, std::size_t first,
                                     std::size_t last)
{
    files.push_back({name, {fingerprints.sha256}});
    // The default SIZE_MAX becomes the number of entries here, and a `first` at or past the end
    // adds no report.
    last = std::min(last, entries.size());
    for (std::size_t i = first; i < last; ++i) {
        const ReportEntry& entry = entries[i];
        ReportToCertify report{name, entry.text(), std::nullopt, marks ? (*marks)[i] : ReportMark{}, {}};
        if (entry.record) {
            report.record = *entry.record;
            // `i` is the position in the whole file, not in the range: with first 2 and last 4,
            // entries 2 and 3 take marks and fingerprints 2 and 3. A record without a fingerprint
            // keeps an empty digest.
            if (i < fingerprints.reports.size())
                report.fingerprint.hex = fingerprintText(fingerprints.reports[i]);
        }
        reports.push_back(std::move(report));
    }
}

CertificateSources certificateSourcesOf(const LoadedJob& job)
{
    CertificateSources sources;
    // The job's lists run in parallel, one element per file. A file marked the same as another is
    // passed over, so its reports are not certified twice.
    for (std::size_t i = 0; i < job.files.size(); ++i)
        if (!job.unread[i] && !job.sameAs[i])
            sources.addReadFile(fileNameOf(job.files[i].path), job.entries[i].entries, job.fingerprints[i],
                                &job.labelling.marks[i]);
    return sources;
}

CertificateRequest certificateRequestOf(const LoadedJob& job)
{
    CertificateRequest request;
    request.evaluation = evaluationOf(job.job);
    request.job = job.job.details;
    request.notTested = notTestedLabels(job.job, job.labelling);
    return request;
}

CertificateSources certificateSourcesOf(const std::vector<DocumentNode>& nodes, const MarkOf& markOf)
{
    CertificateSources sources;
    for (const auto& [file, entries] : entriesByFile(nodes)) {
        const std::optional<DigestGap> gap = fileGap(*file);
        // The digest starts empty. With no gap found, Unknown only holds the place until
        // readDigestsAgain writes the result.
        sources.files.push_back({file->name(), {{}, gap.value_or(DigestGap::Unknown)}});
        DigestSource* again = nullptr;
        // A file is queued even when its own SHA-256 cannot be given: after an edit, the reports
        // not moved or copied can still get their fingerprints from the bytes on disk. Only the
        // file's index depends on the gap.
        if (file->readStamp()) {
            sources.toReadAgain.push_back(
                {file->path(), *file->readStamp(), file->loadedEntryCount(), {}, {}});
            // Stays valid while this file's reports are added, as toReadAgain grows only at the
            // next file.
            again = &sources.toReadAgain.back();
            if (!gap)
                again->file = sources.files.size() - 1;
        }
        for (const std::size_t index : entries) {
            const ReportEntry& entry = file->entry(index);
            const DocumentNode node{file, index};
            ReportToCertify report{
                file->name(), entry.text(), std::nullopt, markOf ? markOf(node) : ReportMark{}, {}};
            if (entry.record) {
                report.record = *entry.record;
                const std::optional<DigestGap> printGap = reportGap(*file, entry);
                report.fingerprint.gap = printGap.value_or(DigestGap::Unknown);
                // The size before the push_back below is the index this report is about to get.
                if (!printGap && again)
                    again->reports.emplace_back(sources.reports.size(), entry.number);
            }
            sources.reports.push_back(std::move(report));
        }
    }
    return sources;
}

void readDigestsAgain(CertificateSources& sources, const Evaluation& evaluation, LoadProgress& progress)
{
    for (const DigestSource& source : sources.toReadAgain) {
        // Nothing waits for this file, so it is not read for nothing.
        if (source.reports.empty() && !source.file)
            continue;
        // Read again only while the file still stands as it was read, and taken only when it lists
        // the same entries: then its bytes are those read.
        std::optional<Result<FingerprintedFile>> read;
        if (diskStampOf(source.path) == source.stamp)
            read.emplace(fingerprintFile(source.path, evaluation, &progress));
        // Checked before the result is used, so a read cut short is not taken for a file changed
        // on disk.
        if (progress.cancelled)
            return;
        // Null when the stamp differs, the read failed or the entry count is not the same; each
        // digest waiting on this file then gets ChangedOnDisk.
        const FileFingerprints* prints = read && read->ok() && read->value().entries.size() == source.entries
                                             ? &read->value().fingerprints
                                             : nullptr;
        const auto digest = [](const std::string* hex) {
            return hex ? Digest{*hex, DigestGap::Unknown} : Digest{{}, DigestGap::ChangedOnDisk};
        };
        if (source.file)
            sources.files[*source.file].sha256 = digest(prints ? &prints->sha256 : nullptr);
        for (const auto& [report, number] : source.reports) {
            // Report numbers start at 1, so number 3 takes element 2. A number out of range, or an
            // empty fingerprint, also ends as ChangedOnDisk.
            const std::string hex = prints && number >= 1 && number <= prints->reports.size()
                                        ? fingerprintText(prints->reports[number - 1])
                                        : std::string();
            sources.reports[report].fingerprint = digest(hex.empty() ? nullptr : &hex);
        }
    }
}

} // namespace kv
