#pragma once
// What is said about a file once it was opened: that it was not read and why, that it holds no
// report, how many of its entries are errors, that its last report was cut off. In the interface
// language, for the status bar and the file node's tooltip.

#include "base/Result.h"
#include "files/ReportEntry.h"
#include "texts/TextTables.h"

#include <QMetaType>
#include <QString>

#include <cstddef>
#include <optional>

namespace kv {

// The facts about one opened file, kept with its file node so that the words can follow the language.
struct FileStatus
{
    std::optional<Failure> failure; // the file was not read, and why
    std::size_t entries = 0;        // entries listed, good and error ones
    std::size_t errorEntries = 0;
    bool lastReportIncomplete = false; // a last report cut off, left out of the entries
};

// The facts of a file as opening found it: its failure, or what its scan holds.
FileStatus fileStatusOf(const Result<ReportScan>& scan);

// The words for `status` in `language`, each fact once, joined by "; "; empty when there is
// nothing to say (every report of the file was read).
QString fileStatusWords(const FileStatus& status, Language language);

} // namespace kv

Q_DECLARE_METATYPE(kv::FileStatus)
