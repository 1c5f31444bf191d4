#pragma once
// The summary table as CSV (RFC 4180) for spreadsheets and scripts: UTF-8, a header row, lines ending
// in CR LF, fields quoted where they hold a comma, a quote or a line break. Numbers are plain, with a
// decimal point: lengths in metres, margins in dB, frequencies in MHz. Words are English whatever the
// interface language, so that a script reads every file alike.

#include "present/Summary.h"

#include <span>
#include <string>

namespace kv {

// The header row: file, number, device, wire map, shortest and longest length, NEXT and attenuation
// worst margin with its frequency, verdict.
std::string summaryCsvHeader();

// One line per row, in order. The wire map is "correct", "not correct" or "not measured", the verdict
// "matched", "not matched" or "error"; what a row does not have (an error row's values, the margins
// of a test not measured) is an empty field.
std::string summaryCsvLines(std::span<const SummaryRow> rows);

} // namespace kv
