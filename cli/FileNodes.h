#pragma once
// The files of the command line as the window lists them: each one a file node, shown through
// the presenter as selecting it in the window shows it.

#include "cli/CliOptions.h"
#include "files/ReportEntry.h"
#include "job/JobLoading.h"
#include "render/Presenter.h"
#include "texts/TextTables.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::cli {

// The language the options choose.
Language languageOf(const CliOptions& options);
// The standard, pair count and verdict rule the options choose.
Evaluation evaluationOf(const CliOptions& options);
// The evaluation `job` opens with, as the window's session opens it: its own rule, or the strict one
// where the options ask it.
Evaluation evaluationOf(const CliOptions& options, const Job& job);

// How a file's name and a job's labels enter the texts of its node: as kept, or, for text that goes
// to a terminal, escaped (see escapedForTerminal), so that no name or label can steer the terminal.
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
int forEachLoadedFile(const CliOptions& options,
                      const std::function<bool(const std::string& path, ReportScan& scan)>& take);

// Loads each FILE operand as Open does and hands the presenter of its file node, judged with the
// options' standard, pair count and language, with its name in `form`, to `take`. Files that
// cannot be read or hold no report are named on stderr and skipped, as forEachLoadedFile does.
int forEachFileNode(const CliOptions& options, NameForm form,
                    const std::function<bool(const Presenter&)>& take);

// Loads the job of --job with its files, judged by its standard and pair count; a file that cannot
// be read, that changed since the job last saw it or that lies outside the job's folder is said on
// stderr (a file not read makes `status` EXIT_IO). None, said on stderr, when the job file cannot be
// read (`status` EXIT_IO) or when FILE operands, --standard or --pairs come with --job (EXIT_USAGE).
std::optional<LoadedJob> loadJobOption(const CliOptions& options, int& status);

// Whether the output `path` is the job's own file or one of its report files; when it is, says so on
// stderr, naming both.
bool outputIsAJobInput(const std::string& path, const LoadedJob& job);

// The reports of the job's file `index` as its node shows them, its name in `form`, each with its
// label (in `form` too) and test time.
std::unique_ptr<const ShownReports> jobFileReports(LoadedJob& job, std::size_t index, NameForm form);

// Hands the presenter of each file node of the job that could be read (a file listed again under
// another path once), judged with the job's standard and pair count and the options' language, its
// name in `form`, to `take`; `take` returning false stops at once with EXIT_IO.
int forEachJobFileNode(const CliOptions& options, LoadedJob& job, NameForm form,
                       const std::function<bool(const Presenter&)>& take);

// The rows of the planned labels no report of the job carries, in the order planned.
std::vector<SummaryRow> notTestedRows(const LoadedJob& job);

} // namespace kv::cli
