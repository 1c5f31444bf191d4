/*
 * Turns the options into the evaluation and texts that reports are shown with, and hands report
 * files to a command one at a time as Presenter nodes. A file given as an operand is loaded,
 * judged, wrapped as ShownReports, passed to the callback and dropped before the next is read. A
 * job is instead loaded whole by loadJobOption, whose result the other job functions take, and
 * stays in memory while its files are visited. A callback that returns false ends the run with
 * EXIT_IO, while an unreadable file is reported and passed over.
 */
#include "cli/FileNodes.h"

#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "present/Summary.h"
#include "present/Utf8.h"
#include "session/Session.h"
#include "texts/UserLocale.h"

#include <cstdio>

namespace kv::cli {

Language languageOf(const CliOptions& options)
{
    return options.russian ? Language::Russian : Language::English;
}

Evaluation evaluationOf(const CliOptions& options)
{
    return Evaluation{&standardAt(options.standard), options.pairs4,
                      options.strict ? VerdictRule::Strict : VerdictRule::Tester};
}

// Only the verdict rule comes from the options here: the standard and pair count are the job's,
// and loadJobOption refuses --standard and --pairs beside it.
Evaluation evaluationOf(const CliOptions& options, const Job& job)
{
    return evaluationOpening(job, evaluationOf(options).rule);
}

namespace {

// Keeps its own copy of the file's name but only refers to the scan and the marks, so both must
// outlive it.
class EntryReports : public ShownReports
{
public:
    EntryReports(std::string fileText, const ReportScan& scan, int only,
                 const std::vector<ReportMark>* marks = nullptr, NameForm form = NameForm::AsKept)
        : m_fileText(std::move(fileText)), m_scan(scan), m_only(only), m_marks(marks), m_form(form)
    {
    }

    std::size_t count() const override { return m_only ? 1 : m_scan.size(); }
    std::string fileText() const override { return m_fileText; }
    std::string reportText(std::size_t index) const override { return entry(index).text(); }
    MeasurementRecord* record(std::size_t index) const override { return entry(index).record; }
    std::uint32_t errorLine(std::size_t index) const override { return entry(index).errorLine; }
    ReportLabel jobLabel(std::size_t index) const override
    {
        if (!m_marks)
            return {};
        // A copy, so that escaping it leaves the job's own marks as they were.
        ReportLabel label = (*m_marks)[m_only ? std::size_t(m_only) - 1 : index];
        if (m_form == NameForm::Escaped)
            label.label = escapedForTerminal(label.label);
        return label;
    }

private:
    // m_only counts from 1, and 0 stands for all reports: with 3, count() is 1 and entry(0) is
    // m_scan[2]. jobLabel picks its mark by the same rule, so marks and entries must run in
    // parallel.
    const ReportEntry& entry(std::size_t index) const
    {
        return m_scan[m_only ? std::size_t(m_only) - 1 : index];
    }

    std::string m_fileText;
    const ReportScan& m_scan;
    int m_only;
    const std::vector<ReportMark>* m_marks;
    NameForm m_form; // the labels' too
};

} // namespace

// The caller keeps `only` between 0 and scan.size(), since entry() turns it into an index as it
// stands.
std::unique_ptr<const ShownReports> shownReports(const std::string& path, const ReportScan& scan, int only,
                                                 NameForm form)
{
    const std::string name = fileNameOf(path);
    return std::make_unique<EntryReports>(form == NameForm::Escaped ? escapedForTerminal(name) : name, scan,
                                          only);
}

// With three operands of which the second cannot be read, `take` still gets the first and third,
// and the result is EXIT_IO. The scan lives for one turn of the loop, so `take` must not keep a
// reference to it.
int forEachLoadedFile(const CliOptions& o,
                      const std::function<bool(const std::string& path, ReportScan& scan)>& take)
{
    const Evaluation evaluation = evaluationOf(o);
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        auto file = loadReportFile(path, evaluation);
        if (!file) {
            reportUnread(path, file.failure());
            status = EXIT_IO;
            continue;
        }
        // A file of anything but reports would otherwise pass for an empty set of cables.
        if (file.value().empty()) {
            reportNoReport(path);
            status = EXIT_IO;
            continue;
        }
        if (!take(path, file.value()))
            return EXIT_IO;
    }
    return status;
}

// Needs o.job set. An empty result means that the command stops with `status`; a job returned with
// EXIT_IO in `status` has unread files, and the caller shows the others before ending with that
// status.
std::optional<LoadedJob> loadJobOption(const CliOptions& o, int& status)
{
    if (!o.operands.empty() || o.standardGiven || o.pairsGiven) {
        std::fputs("kabview-cli: --job takes the job's files, standard and pair count: no FILE, --standard "
                   "or --pairs with it\n",
                   stderr);
        status = EXIT_USAGE;
        return std::nullopt;
    }
    Result<LoadedJob> loaded = loadJob(*o.job);
    if (!loaded) {
        reportFailure(loaded.failure());
        status = EXIT_IO;
        return std::nullopt;
    }
    LoadedJob& job = loaded.value();
    status = EXIT_OK;
    for (std::size_t i = 0; i < job.files.size(); ++i) {
        const std::string path = jobFilePath(job.path, job.files[i].path);
        if (job.unread[i]) {
            reportUnread(path, *job.unread[i]);
            status = EXIT_IO;
        } else if (job.changed(i)) {
            // Only said on stderr: unlike an unread file, a changed one leaves the status alone.
            sayError(path + ": changed since the job last saw it");
        }
        // A job received from someone else may name any file of this computer.
        if (isOutsideJobFolder(job.files[i].path))
            sayError(path + ": outside the job's folder");
    }
    return std::move(loaded).value();
}

// The job file counts as an input too, so a command cannot write its output over it.
bool outputIsAJobInput(const std::string& path, const LoadedJob& job)
{
    std::vector<std::string> inputs{job.path};
    for (const JobFileEntry& file : job.job.files)
        inputs.push_back(jobFilePath(job.path, file.path));
    return outputIsAnInput(path, inputs);
}

// The result refers into job.entries and job.labelling, so the job must outlive it.
std::unique_ptr<const ShownReports> jobFileReports(LoadedJob& job, std::size_t index, NameForm form)
{
    const std::string name = fileNameOf(job.files[index].path);
    return std::make_unique<EntryReports>(form == NameForm::Escaped ? escapedForTerminal(name) : name,
                                          job.entries[index], 0, &job.labelling.marks[index], form);
}

int forEachJobFileNode(const CliOptions& o, LoadedJob& job, NameForm form,
                       const std::function<bool(const Presenter&)>& take)
{
    const Evaluation evaluation = evaluationOf(o, job.job);
    const InterfaceTexts texts = interfaceTexts(languageOf(o));
    const std::string separator = systemDecimalSeparator();
    for (std::size_t i = 0; i < job.files.size(); ++i) {
        // loadJobOption has already reported the unread files in its own status. EXIT_OK from here
        // therefore means only that `take` never returned false, and callers still return the
        // earlier status.
        if (job.unread[i] || job.sameAs[i])
            continue;
        judgeEntries(job.entries[i].entries, evaluation);
        if (!take(Presenter(jobFileReports(job, i, form), evaluation, texts, separator)))
            return EXIT_IO;
    }
    return EXIT_OK;
}

std::vector<SummaryRow> notTestedRows(const LoadedJob& job)
{
    // The kv:: is needed because a plain call would find this function's own name first.
    return kv::notTestedRows(notTestedLabels(job.job, job.labelling));
}

int forEachFileNode(const CliOptions& o, NameForm form, const std::function<bool(const Presenter&)>& take)
{
    const Evaluation evaluation = evaluationOf(o);
    const InterfaceTexts texts = interfaceTexts(languageOf(o));
    // The separator the window shows, so that a script sees the same numbers.
    const std::string separator = systemDecimalSeparator();
    return forEachLoadedFile(o, [&](const std::string& path, ReportScan& scan) {
        judgeEntries(scan.entries, evaluation);
        // The Presenter ends with this call, so `take` must copy whatever it wants to keep.
        return take(Presenter(shownReports(path, scan, 0, form), evaluation, texts, separator));
    });
}

} // namespace kv::cli
