#include "gui/files/FileStatus.h"

#include "texts/FailureText.h"

#include <QStringList>

#include <algorithm>

namespace kv {

FileStatus fileStatusOf(const Result<ReportScan>& scan)
{
    FileStatus status;
    if (!scan) {
        status.failure = scan.failure();
        return status;
    }
    const std::vector<ReportEntry>& entries = scan.value().entries;
    status.entries = entries.size();
    status.errorEntries = std::size_t(std::count_if(
        entries.begin(), entries.end(), [](const ReportEntry& entry) { return entry.isError(); }));
    status.lastReportIncomplete = scan.value().lastReportIncomplete;
    return status;
}

QString fileStatusWords(const FileStatus& status, Language language)
{
    if (status.failure)
        return failureText(*status.failure, language);
    QStringList words;
    if (status.entries == 0)
        words.append(loadText("STR_NOREPORTFOUND", language));
    if (status.errorEntries > 0)
        words.append(loadText("STR_ERRORENTRIES", language).arg(status.errorEntries));
    if (status.lastReportIncomplete)
        words.append(loadText("STR_LASTREPORTINCOMPLETE", language));
    return words.join(QStringLiteral("; "));
}

} // namespace kv
