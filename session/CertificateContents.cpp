/*
 * Builds the data of a certificate from a request, its files and its reports, each report passing
 * through judging, the optional filter for failing cables and the making of its summary row. The
 * counts and the overall result come last, from the same rows that summaryRows gives to others, so
 * they agree with the summary.
 */
#include "session/CertificateContents.h"

#include <algorithm>

namespace kv {

int CertificateContents::cablePages() const
{
    return int(
        std::ranges::count_if(reports, [](const CertificateReport& r) { return r.record.has_value(); }));
}

std::vector<SummaryRow> CertificateContents::summaryRows() const
{
    std::vector<SummaryRow> rows;
    rows.reserve(reports.size() + notTested.size());
    for (const CertificateReport& report : reports)
        rows.push_back(report.row);
    for (SummaryRow& row : notTestedRows(notTested))
        rows.push_back(std::move(row));
    return rows;
}

CertificateContents certificateContents(const CertificateRequest& request, std::vector<CertificateFile> files,
                                        std::vector<ReportToCertify> reports)
{
    CertificateContents contents;
    contents.job = request.job;
    contents.evaluation = request.evaluation;
    // A contractor given in the request wins even when it is an empty string, which then hides the
    // job's.
    contents.contractor = request.contractor ? *request.contractor
                          : request.job      ? request.job->contractor
                                             : std::string();
    contents.files = std::move(files);
    contents.notTested = request.notTested;
    contents.reports.reserve(reports.size());
    for (ReportToCertify& report : reports) {
        // Judged here, on the caller's copy, as the presenter judges a record it shows.
        if (report.record)
            evaluateRecord(*report.record, request.evaluation);
        // Points into the caller's copy, so it must not be used once the record is moved into the
        // contents below.
        const MeasurementRecord* record = report.record ? &*report.record : nullptr;
        if (request.onlyFailing && reportVerdictOf(record, request.evaluation) != ReportVerdict::NotMatched)
            continue;
        SummaryRow row = summaryRowOf(report.fileText, report.reportText, record, request.evaluation);
        row.jobLabel = std::move(static_cast<ReportLabel&>(report.mark));
        contents.reports.push_back({std::move(row), std::move(report.record), std::move(report.fingerprint)});
    }
    // Needs the reports and notTested in place, as summaryRows reads both; reports filtered out
    // above are not counted.
    contents.counts = countsOf(contents.summaryRows());
    // Having no failures is not enough: with no cable counted the certificate does not pass.
    contents.passed =
        contents.counts.cables > 0 && contents.counts.notMatched == 0 && contents.counts.errors == 0;
    return contents;
}

} // namespace kv
