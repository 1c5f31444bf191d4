/*
 * Works on a snapshot alone and never touches the document: keys each record, stamps each file's
 * bytes, then matches the labels over all files at once. A cancel returns early with `complete`
 * false, and the session then takes nothing.
 */
#include "session/LabelMatching.h"

#include "job/JobLoading.h"
#include "job/MeasurementKey.h"

namespace kv {

std::optional<FileStamp> stampOfBytesRead(const std::string& path, const std::optional<DiskStamp>& readStamp,
                                          bool loaded)
{
    if (!readStamp && !loaded)
        return std::nullopt;
    // The file on disk is no longer the one read, so its hash would describe other bytes.
    if (readStamp && diskStampOf(path) != readStamp)
        return std::nullopt;
    Result<FileStamp> stamp = fileStampOf(path);
    // Changed while it was hashed: the bytes hashed may not be those read.
    if (!stamp || (readStamp && diskStampOf(path) != readStamp))
        return std::nullopt;
    return std::move(stamp).value();
}

LabelsFound findLabels(const LabelSources& sources, LoadProgress& progress)
{
    LabelsFound found;
    found.files.reserve(sources.files.size());
    for (const LabelSourceFile& source : sources.files) {
        LabelledFile& file = found.files.emplace_back();
        file.path = source.path;
        file.testTime = source.testTime;
        file.reports.reserve(source.records.size());
        for (std::size_t r = 0; r < source.records.size(); ++r) {
            if (progress.cancelled)
                return found;
            const std::optional<MeasurementRecord>& record = source.records[r];
            // An entry without a record keeps its place under an empty key, so marks and entries
            // share one index.
            file.reports.push_back({record ? measurementKey(*record) : std::string(), source.numbers[r]});
            ++progress.done;
        }
        found.stamps.push_back(stampOfBytesRead(source.diskPath, source.readStamp, source.loaded));
    }
    found.labelling = matchLabels(sources.job, found.files);
    found.complete = !progress.cancelled;
    return found;
}

} // namespace kv
