/*
 * Loads a report file through the ordinary loader with fingerprinting switched on, then gathers
 * entries, records and fingerprints in one result.
 */
#include "files/ReportFingerprints.h"

#include "base/Sha256.h"
#include "files/ReportFile.h"


namespace kv {

std::string fingerprintText(const ReportFingerprint& fingerprint)
{
    return hexDigits(fingerprint);
}

Result<FingerprintedFile> fingerprintFile(const std::string& path, const Evaluation& evaluation,
                                          LoadProgress* progress)
{
    FingerprintedFile file;
    ReadOptions options;
    options.progress = progress;
    options.fingerprints = &file.fingerprints;
    Result<ReportScan> scan = loadReportFile(path, evaluation, options);
    if (!scan)
        return scan.failure();
    file.entries = std::move(scan.value().entries);
    // The records must travel with the entries, which point at them; moving the pool keeps their
    // addresses.
    file.records = std::move(scan.value().records);
    return file;
}

} // namespace kv
