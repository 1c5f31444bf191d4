#pragma once
// The printed measurement report: one renderer for the Report page, the print preview and PDF.

#include <QDateTime>
#include <QStringList>

class QPagedPaintDevice;

namespace kv {

// Document title of the print job.
inline const char* const REPORT_TITLE = "Selvika Отчет об измерениях Vantrel";

// Lays the data text out on A4 pages with header and footer; returns the number of pages.
int RenderReport(QPagedPaintDevice& device, const QStringList& lines, const QDateTime& printed);

} // namespace kv
