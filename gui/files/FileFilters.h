#pragma once
// The kinds of file the open and save dialogs offer, named in the interface language.

#include "texts/TextTables.h"

#include <QStringList>

namespace kv {

// Report files to open: text and binary together, then all files.
QStringList openReportFilters(Language language);

// Report files to save, in the order the save dialog's choice is read by: text, binary, all files.
QStringList saveReportFilters(Language language);

// The summary's CSV file, then all files.
QStringList csvFilters(Language language);

// The certificate's PDF file, then all files.
QStringList pdfFilters(Language language);

// The filters of the job dialogs: job files, then all files.
QStringList jobFilters(Language language);

} // namespace kv
