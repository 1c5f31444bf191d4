#pragma once
// What is said about a file once it was opened: that it was not read and why, that it holds no
// report, how many of its entries are errors, that its last report was cut off. In the interface
// language, for the status bar and the file node's tooltip.

#include "base/Result.h"
#include "document/DocumentFile.h"
#include "texts/TextTables.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace kv {

// The facts about one opened file, so that the words can follow the language.
struct FileStatus
{
    std::optional<Failure> failure; // the file was not read, and why
    std::size_t entries = 0;        // entries listed, good and error ones
    std::size_t errorEntries = 0;
    bool lastReportIncomplete = false; // a last report cut off, left out of the entries
};

// The facts of a file as opening found it: its failure, or what it listed.
FileStatus fileStatusOf(const DocumentFile& file);

// The words for `status` in `language`, each fact once, joined by "; "; empty when there is
// nothing to say (every report of the file was read).
QString fileStatusWords(const FileStatus& status, Language language);
// The words for `file` as opening found it; empty while it is still being read.
QString fileStatusWords(const DocumentFile& file, Language language);

} // namespace kv
