/*
 * Applies one paper format and title to whichever printer it is given, so preview and print match.
 */
#include "gui/pages/ReportPrinter.h"

#include "render/ReportPage.h"

#include <QPrinter>

namespace kv {

void prepareReportPrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QString::fromUtf8(REPORT_TITLE));
}

} // namespace kv
