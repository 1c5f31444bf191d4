/*
 * Builds the filter lists for the file dialogs: each entry is a translated name followed by its
 * patterns in parentheses, and the entry for all files closes each list.
 */
#include "gui/files/FileFilters.h"

namespace kv {

namespace {

// A dialog reads the patterns from the parentheses, so they stay the same in every language.
QString filter(const char* key, Language language, const char* patterns)
{
    // For "*.txt *.kvb" the entry ends in " (*.txt *.kvb)". The patterns are read as Latin-1, so
    // they have to stay within that character set.
    return loadText(key, language) + QStringLiteral(" (") + QLatin1String(patterns) + QLatin1Char(')');
}

QString allFiles(Language language)
{
    return filter("STR_FILTER_ALLFILES", language, "*");
}

} // namespace

QStringList openReportFilters(Language language)
{
    return {filter("STR_FILTER_REPORTFILE", language, "*.txt *.kvb"), allFiles(language)};
}

QStringList saveReportFilters(Language language)
{
    return {filter("STR_FILTER_TEXTREPORTFILE", language, "*.txt"),
            filter("STR_FILTER_BINARYREPORTFILE", language, "*.kvb"), allFiles(language)};
}

QStringList csvFilters(Language language)
{
    return {filter("STR_FILTER_CSVFILE", language, "*.csv"), allFiles(language)};
}

QStringList pdfFilters(Language language)
{
    return {filter("STR_FILTER_PDFFILE", language, "*.pdf"), allFiles(language)};
}

QStringList jobFilters(Language language)
{
    return {filter("STR_FILTER_JOBFILE", language, "*.kvjob"), allFiles(language)};
}

} // namespace kv
