#pragma once
// What a job says of one report: its label, its test time and whether a later retest of its label
// counts instead. The one type that carries them from the job to what is shown and printed.

#include <string>

namespace kv {

// A report's label and test time; all empty without a job. A test time is local time to the second,
// written "2026-03-14T10:22:05", so that a later time sorts after an earlier one as text.
struct ReportLabel
{
    std::string label;        // its label, UTF-8; empty: none
    std::string tested;       // its test time; empty when not known
    bool testTimeSet = false; // the test time is the job's or the user's, not taken from its file
    bool superseded = false;  // a later retest of its label counts instead

    bool operator==(const ReportLabel&) const = default;
};

} // namespace kv
