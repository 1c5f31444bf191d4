/*
 * Turns the result of opening a file into words: the facts are first copied from the file into a
 * plain struct, then worded in the language asked for, so a change of language needs only the
 * second step.
 */
#include "gui/files/FileStatus.h"

#include "texts/FailureText.h"

#include <QStringList>

namespace kv {

FileStatus fileStatusOf(const DocumentFile& file)
{
    FileStatus status;
    status.failure = file.failure();
    status.entries = file.loadedEntryCount();
    status.errorEntries = file.loadedErrorCount();
    status.lastReportIncomplete = file.lastReportIncomplete();
    return status;
}

QString fileStatusWords(const FileStatus& status, Language language)
{
    // A failure stands alone: the counts below describe a file that was read.
    if (status.failure)
        return failureText(*status.failure, language);
    QStringList words;
    // Error entries count as entries, so a file with 3 errors and no good report gets only the
    // error words.
    if (status.entries == 0)
        words.append(loadText("STR_NOREPORTFOUND", language));
    if (status.errorEntries > 0)
        words.append(loadText("STR_ERRORENTRIES", language).arg(status.errorEntries));
    if (status.lastReportIncomplete)
        words.append(loadText("STR_LASTREPORTINCOMPLETE", language));
    return words.join(QStringLiteral("; "));
}

QString fileStatusWords(const DocumentFile& file, Language language)
{
    return file.loadState() == LoadState::Loading ? QString() : fileStatusWords(fileStatusOf(file), language);
}

} // namespace kv
