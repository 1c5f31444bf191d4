#pragma once
// What a certificate holds, as data: the job's details, the evaluation its reports are judged with,
// each report with its label, verdicts, worst margins, faults and fingerprint, the source files with
// their SHA-256, the planned labels not tested and the counts. The window's Export certificate and
// kabview-cli make it through one function; render/ paints it.

#include "job/JobFile.h"
#include "job/JobLabels.h"
#include "model/Evaluation.h"
#include "model/MeasurementRecord.h"
#include "present/Summary.h"

#include <optional>
#include <string>
#include <vector>

namespace kv {

// Why a certificate gives no digest of the bytes a file or a report was read from.
enum class DigestGap
{
    Unknown,       // never known: a file not read, an error entry
    EditedUnsaved, // its file was edited since it was read and not saved
    Edited,        // its file was edited since it was read
    SavedAnew,     // its file was saved since it was read: it holds the writer's bytes
    MovedOrCopied, // the report was moved or copied since it was read
    ChangedOnDisk, // its file changed on disk since it was read
};

// A digest of bytes as read, or why there is none.
struct Digest
{
    std::string hex;                    // lower-case hexadecimal digits; empty: none
    DigestGap gap = DigestGap::Unknown; // why there is none, while `hex` is empty

    bool operator==(const Digest&) const = default;
};

// A file the certificate's reports come from.
struct CertificateFile
{
    std::string name; // as the tree shows it
    Digest sha256;    // of its bytes as read

    bool operator==(const CertificateFile&) const = default;
};

// One report as a caller holds it, for certificateContents.
struct ReportToCertify
{
    std::string fileText;                    // the text of its file node ("cable.txt")
    std::string reportText;                  // the text of its node ("№3", "№4 - ERROR")
    std::optional<MeasurementRecord> record; // a good report's, a copy; none for an error entry
    ReportMark mark;                         // what a job says of it: label, test time, retest
    Digest fingerprint;                      // of the bytes it was read from
};

// One report of a certificate.
struct CertificateReport
{
    // Its file and report text, label, test time and retest state, verdicts, worst margins, checks
    // passed and wire-map faults, judged with the certificate's evaluation.
    SummaryRow row;
    std::optional<MeasurementRecord> record; // a good report's, judged already; none for an error entry
    Digest fingerprint;                      // of the bytes it was read from
};

// Everything a certificate says, but for how and when it is printed.
struct CertificateContents
{
    std::optional<JobDetails> job; // the job's details; none without a job
    Evaluation evaluation;         // what every report is judged with
    std::string contractor;        // named in every page's header; empty: none
    std::vector<CertificateReport> reports;
    std::vector<CertificateFile> files;
    std::vector<std::string> notTested; // the job's planned labels that no report carries, in order
    SummaryCounts counts;               // over the reports and the labels not tested
    bool passed = false;                // every report was read and every cable that counts matched

    // How many reports have a record of their own, each a cable page.
    int cablePages() const;
    // The summary's rows: the reports', then one per label not tested.
    std::vector<SummaryRow> summaryRows() const;
};

// What is asked of a certificate beside its reports.
struct CertificateRequest
{
    Evaluation evaluation;
    bool onlyFailing = false;           // the cables that did not match alone
    std::optional<JobDetails> job;      // the job's details; none without a job
    std::vector<std::string> notTested; // the job's planned labels that no report carries
    // A contractor named for this certificate alone; none: the job's.
    std::optional<std::string> contractor;
};

// The contents of the certificate of `reports` from `files` as `request` asks: each record judged
// with the request's evaluation (the copies given, never the document's own), the failing cables
// alone when asked, counts and the overall result over them and the labels not tested.
CertificateContents certificateContents(const CertificateRequest& request, std::vector<CertificateFile> files,
                                        std::vector<ReportToCertify> reports);

} // namespace kv
