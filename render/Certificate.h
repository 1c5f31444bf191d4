#pragma once
// The certificate of a job: a PDF document with a summary of every report (the overall result and
// counts first, the source files' SHA-256 and a signature block last), continued over pages as
// needed, then one page per cable with its PASS or FAIL, its figures, its fingerprint and its four
// detailed plots. Drawn as vectors, so that lines and letters stay sharp at any zoom.

#include "model/Evaluation.h"
#include "model/JobDetails.h"
#include "render/Presenter.h"
#include "texts/TextTables.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QPageSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

struct CertificateSetup
{
    Evaluation evaluation;    // the standard, pair count and rule every report is judged with
    bool onlyFailing = false; // the cables that did not match alone, in the summary and as pages
    Language language = Language::English;
    QPageSize::PageSizeId paper = QPageSize::A4; // A4 or Letter
    QDateTime date;                              // when the certificate is made
    std::string decimalSeparator = ".";          // the user's
    QString contractorName;                      // the contractor's name in every page's header; empty: none
    QImage contractorLogo; // the contractor's logo in every page's header; null: the maker's
    // The job's details, first among the facts of the summary's first page; none without a job.
    std::optional<JobDetails> job;
    // The job's planned labels that no report carries, as rows of the summary after the reports'.
    std::vector<std::string> notTested;
};

// A file the certificate's reports come from.
struct CertificateFile
{
    std::string name;   // as the tree shows it
    std::string sha256; // of its bytes, 64 hexadecimal digits; empty when not known
};

// Told the pages written so far and the pages in all, after each page; gives false to stop.
using CertificateProgress = std::function<bool(int written, int pages)>;

// The certificate of `reports` from the files `files` as the bytes of a PDF document. Every record is
// judged afresh in place, as the presenter judges it. A cable page follows the summary for every
// report that could be read; reports that could not are counted and listed in the summary only.
// Empty when `progress` stops it. Needs no window: it may run on any thread.
// A report's label, when it has one, heads the summary's columns and its cable page's facts.
QByteArray certificatePdf(const std::vector<ShownReport>& reports, const std::vector<CertificateFile>& files,
                          const CertificateSetup& setup, const CertificateProgress& progress = {});

} // namespace kv
