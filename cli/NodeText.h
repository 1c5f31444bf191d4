#pragma once
// The data text of a file node, as the window builds it when the node is selected.

#include "files/ReportFile.h"
#include "model/Evaluation.h"
#include "view/CachedTexts.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::cli {

// Every report of the file judged afresh, then its lines, one report after another (UTF-8).
std::vector<std::string> FileNodeText(LoadedFile& file, const Evaluation& evaluation,
                                      const CachedTexts& texts, std::string_view decimalSeparator);

// The decimal separator the window shows: the user's.
std::string SystemDecimalSeparator();

} // namespace kv::cli
