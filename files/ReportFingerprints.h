#pragma once
// The fingerprints by which anyone checks a certificate against the report files: each report's, the
// first 16 hexadecimal digits of the SHA-256 of its bytes as read, and each file's SHA-256.

#include "base/Result.h"
#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "model/Evaluation.h"

#include <string>
#include <vector>

namespace kv {

// The 16 lower-case hexadecimal digits of a fingerprint.
std::string fingerprintText(const ReportFingerprint& fingerprint);

// A file read as Open reads it, with the fingerprints of its bytes.
struct FingerprintedFile
{
    std::vector<ReportEntry> entries;
    RecordPool records; // the good entries' records
    FileFingerprints fingerprints; // one report fingerprint per entry
};

// The file at `path` read as loadReportFile reads it (each text report judged with `evaluation`) and
// fingerprinted; its failure when it cannot be read, or when `progress` is cancelled meanwhile.
Result<FingerprintedFile> fingerprintFile(const std::string& path, const Evaluation& evaluation,
                                          LoadProgress* progress = nullptr);

} // namespace kv
