#pragma once
// The summary pages of a certificate: the job's facts and overall result above the table of the
// reports, continued over pages as needed, then the source files' SHA-256 and the signature block.

#include "present/InterfaceTexts.h"
#include "present/Summary.h"
#include "render/CertificatePages.h"

#include <QString>

#include <vector>

namespace kv::certificate {

using Cells = std::vector<QString>;

// The summary pages' words, worked out once: they are drawn twice, counted, then written.
struct SummaryPages
{
    Facts facts; // the job's details, the files and the evaluation
    // The overall result: "Overall result: PASS", and the verdict that colours it.
    struct
    {
        QString words;
        ReportVerdict verdict = ReportVerdict::NotMatched;
    } overall;
    QString counts; // the line of counts
    std::vector<SummaryColumn> columns;
    Cells titles;                                   // each column's
    std::vector<Cells> table;                       // each row's cells, as `columns`
    std::vector<ReportVerdict> verdicts;            // each row's, which colours its verdict
    std::vector<std::pair<QString, QString>> files; // each source file's name and SHA-256
    Language language = Language::English;

    // Starts the summary's pages on `pages` and draws them.
    void draw(PageWriter& pages) const;
};

// The summary pages saying `contents`, the facts `facts` above the table, in the language and with
// the decimal separator of `setup`.
SummaryPages summaryPagesOf(const CertificateContents& contents, Facts facts, const CertificateSetup& setup,
                            const SummaryPhrases& phrases);

} // namespace kv::certificate
