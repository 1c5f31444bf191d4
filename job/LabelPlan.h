#pragma once
// The labels a job plans for its cables, as the installer has them: a list (a text file, one label
// a line, or the first column of a CSV file) or a sequence such as "PP1-J[01-48]" or "PP[A-C]-J[01-24]".

#include "base/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The most labels one plan may hold; a sequence giving more is refused.
constexpr std::size_t MAX_PLANNED_LABELS = 100000;
// The longest label, in bytes.
constexpr std::size_t MAX_LABEL_LENGTH = 100;

// Why `label` cannot be a label (empty, longer than MAX_LABEL_LENGTH, not UTF-8, blanks at either
// end, a control character of C0 or C1, a bidirectional control); empty when it can.
std::string labelProblem(std::string_view label);

// The labels of `pattern`, in order: each bracketed range "[FROM-TO]" counts from FROM to TO (up or
// down), either decimal numbers zero-padded to the width of FROM as written or single letters of one
// case ("[A-C]"); several ranges give every combination, the leftmost counting slowest
// ("PP[A-B]-J[01-02]" gives PPA-J01, PPA-J02, PPB-J01, PPB-J02), a label given twice listed at its
// first place only. A pattern without a range, with a bracket that does not enclose such a range (a
// letter and a number, lower and upper case), or with more than MAX_PLANNED_LABELS labels is
// NotLabelPlan, its detail saying why.
Result<std::vector<std::string>> expandLabelSequence(std::string_view pattern);

// The labels of a list's contents, in order: one a line (LF or CR LF) with the blanks around it
// trimmed, or with `csv` the first field of each record (RFC 4180 quoting; a first record whose
// first field reads "label", in any case, is the header and is left out). Empty lines are left
// out, and so is a label already listed above. A label that cannot be one is NotLabelPlan, naming
// its line.
Result<std::vector<std::string>> labelsOfList(std::string_view contents, bool csv);

// The labels of the list file at `path`, read as CSV when its name ends in ".csv" (any case).
Result<std::vector<std::string>> readLabelList(const std::string& path);

} // namespace kv
