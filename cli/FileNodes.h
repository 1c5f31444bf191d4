#pragma once
// The files of the command line as the window lists them: each one a file node, shown through
// the presenter as selecting it in the window shows it.

#include "cli/CliOptions.h"
#include "files/ReportEntry.h"
#include "render/Presenter.h"
#include "texts/TextTables.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::cli {

// The language the options choose.
Language languageOf(const CliOptions& options);
// The standard, pair count and verdict rule the options choose.
Evaluation evaluationOf(const CliOptions& options);

// How a file's name enters the texts of its node: as the file system keeps it, or, for text that
// goes to a terminal, escaped (see escapedForTerminal), so that no name can steer the terminal.
enum class NameForm
{
    AsKept,
    Escaped,
};

// The reports of the file at `path` as its node shows them, read from `scan`, which must outlive
// them; `only` (from 1) keeps that one alone.
std::unique_ptr<const ShownReports> shownReports(const std::string& path, const ReportScan& scan,
                                                 int only = 0, NameForm form = NameForm::AsKept);

// Loads each FILE operand as Open does, judged with the options' standard and pair count, and hands
// its path and what was read in it to `take`, which may keep it. A file that cannot be read, or holds
// no report at all (not even an error entry), is named on stderr, is not handed on and makes the
// result EXIT_IO; `take` returning false stops at once with EXIT_IO.
int forEachLoadedFile(
    const CliOptions& options,
    const std::function<bool(const std::string& path, ReportScan& scan)>& take);

// Loads each FILE operand as Open does and hands the presenter of its file node, judged with the
// options' standard, pair count and language, with its name in `form`, to `take`. Files that
// cannot be read or hold no report are named on stderr and skipped, as forEachLoadedFile does.
int forEachFileNode(const CliOptions& options, NameForm form,
                    const std::function<bool(const Presenter&)>& take);

} // namespace kv::cli
