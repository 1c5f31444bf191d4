#pragma once
// The summary table as CSV (RFC 4180) for spreadsheets and scripts: UTF-8, a header row, lines ending
// in CR LF, fields quoted where they hold a comma, a quote or a line break. Numbers are plain, with a
// decimal point: lengths in metres, margins in dB, frequencies in MHz. Words are English whatever the
// interface language, so that a script reads every file alike. Text from a file or from the user (a
// file name, a device number) that begins with "=", "+", "-", "@", a tab or a carriage return gets a
// leading apostrophe, so that no spreadsheet takes it for a formula.

#include "present/Summary.h"

#include <span>
#include <string>

namespace kv {

// The header row: file, number, device, wire map, shortest and longest length, NEXT and attenuation
// worst margin with its frequency, verdict, then the checks the weakest pair of NEXT and of
// attenuation passed within the standard's range, the wire map's faults, the verdict by the strict
// rule ("strict verdict"), the rule the verdict column judged by ("rule": "tester" or "strict") and the
// readings the tester marks out of its range ("remarks": "resistance BI3, BI4 over 1000 Ohm").
std::string summaryCsvHeader();

// One line per row, in order. The wire map is "correct", "not correct" or "not measured", the verdict
// "matched", "not matched" or "error" (a cable the tester's rule alone matched reads "matched", its
// strict verdict "not matched"); checks passed within the range read "51/52"; the faults are those of a map
// not correct joined by "; " ("reversed pair 3-6"), empty for a correct map and "not measured" for one not
// measured. What a row does not have (an error row's values, the margins of a test not measured) is an empty
// field.
std::string summaryCsvLines(std::span<const SummaryRow> rows);

// `text` as a cell of text from a file or a user: with a leading apostrophe when a spreadsheet would
// take it for a formula.
std::string spreadsheetSafe(std::string_view text);

// The same for the reports of a job: the label first, then the columns above up to the faults, then
// "tested" (the test time, "2026-03-14T10:22:05") and "superseded" ("yes" for a report a later retest
// of its label stands in for, else "no"), then "strict verdict", "rule" and "remarks". A planned label that
// no report carries is a row of its label and the verdict "not tested".
std::string jobSummaryCsvHeader();
std::string jobSummaryCsvLines(std::span<const SummaryRow> rows);

} // namespace kv
