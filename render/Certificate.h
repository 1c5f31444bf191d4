#pragma once
// The certificate of a job painted as a PDF document: a summary of every report (the overall result
// and counts first, the source files' SHA-256 and a signature block last), continued over pages as
// needed, then one page per cable with its PASS or FAIL, its figures, its fingerprint and its four
// detailed plots. Drawn as vectors, so that lines and letters stay sharp at any zoom. What it says
// is the contents' (session/CertificateContents.h); this draws it.

#include "base/Result.h"
#include "render/PdfJoiner.h"
#include "session/CertificateContents.h"
#include "texts/TextTables.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QPageSize>

#include <functional>
#include <string>
#include <string_view>

namespace kv {

// How and when a certificate is printed.
struct CertificateSetup
{
    Language language = Language::English;
    QPageSize::PageSizeId paper = QPageSize::A4; // A4 or Letter
    QDateTime date;                              // when the certificate is made
    std::string decimalSeparator = ".";          // the user's
    QImage contractorLogo; // the contractor's logo in every page's header; null: the maker's
};

// Told the pages written so far and the pages in all, after each page; gives false to stop.
using CertificateProgress = std::function<bool(int written, int pages)>;

// The certificate saying `contents` as the bytes of a PDF document printed as `setup` asks. A cable
// page follows the summary for every report with a record; the others are counted and listed in the
// summary only. A report's label, when it has one, heads the summary's columns and titles its cable
// page. Empty when `progress` stops it. Needs no window: it may run on any thread.
QByteArray certificatePdf(const CertificateContents& contents, const CertificateSetup& setup,
                          const CertificateProgress& progress = {});

// The same certificate handed to `sink` piece by piece as its pages are done, never whole in memory,
// its pages drawn and compressed on `threads` threads at once (1: on the calling thread alone; more:
// in parts of some pages each, joined in order, the same text and look). Whether it was written whole:
// false when `progress` or `sink` stopped it. `progress` and `sink` are called on the calling thread.
bool writeCertificatePdf(const CertificateContents& contents, const CertificateSetup& setup,
                         const PdfSink& sink, int threads = 1, const CertificateProgress& progress = {});

// The same certificate drawn on every core into `sink`, a writer that may fail (a file's): its
// failure, or one of kind Cancelled when `progress` stopped it.
Result<void> writeCertificateInto(const std::function<Result<void>(std::string_view bytes)>& sink,
                                  const CertificateContents& contents, const CertificateSetup& setup,
                                  const CertificateProgress& progress = {});

} // namespace kv
