#pragma once
// The page the printable report is laid out on, for the Report page and for printing.

class QPrinter;

namespace kv {

// A4 portrait, the report's title as the document name.
void prepareReportPrinter(QPrinter& printer);

} // namespace kv
