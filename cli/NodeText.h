#pragma once
// The data text of a file node, as the window builds it when the node is selected.

#include "cli/CliOptions.h"
#include "files/ReportFile.h"
#include "model/Evaluation.h"
#include "present/InterfaceTexts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cli {

// Every report of the file judged afresh, then its lines, one report after another (UTF-8).
std::vector<std::string> fileNodeText(const std::string& name, std::vector<ReportEntry>& entries,
                                      const Evaluation& evaluation, const DataTextPhrases& texts,
                                      std::string_view decimalSeparator);

// Loads each FILE operand as Open does and hands its data text, judged with the options' standard,
// pair count and language, to `take`. A file that cannot be read is named on stderr and makes the
// result EXIT_IO; `take` returning false stops at once with EXIT_IO.
int forEachFileNodeText(const CliOptions& options, const std::function<bool(std::vector<std::string>)>& take);

// The decimal separator the window shows: the user's.
std::string systemDecimalSeparator();

} // namespace kv::cli
