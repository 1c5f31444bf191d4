// kabview-cli job: a job beside the report files, never changing them. "new" writes the job file
// with its details and files, "labels" plans labels and gives them to the reports without one,
// "status" says what the job holds and what is missing.

#include "base/FileLock.h"
#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "job/LabelPlan.h"
#include "model/TestTime.h"
#include "present/Utf8.h"

#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

namespace kv::cli {

namespace {

const char* const accepts[] = {"-o",           "--name",     "--customer",     "--site",
                               "--contractor", "--operator", "--tester-model", "--tester-serial",
                               "--calibrated", "--standard", "--pairs",        "--list",
                               "--sequence",   "--rule",     "--link",         nullptr};

int usage(const char* message)
{
    std::fprintf(stderr, "kabview-cli: %s\n", message);
    return EXIT_USAGE;
}

bool writeJob(const std::string& path, const Job& job)
{
    if (const Result<void> written = writeJobFile(path, job); !written) {
        reportFailure(written.failure());
        return false;
    }
    return true;
}

// job new -o JOB [details] [--standard N] [--pairs 4|2] [--rule strict|tester] [--link permanent|channel]
// FILE...
int newJob(const CliOptions& o)
{
    if (!o.output || o.operands.size() < 2)
        return usage("job new needs -o JOB and at least one FILE");
    if (o.list || o.sequence)
        return usage("job new plans no labels: use job labels");
    Job job = kv::newJob();
    job.standard = o.standard;
    job.pairs4 = o.pairs4;
    if (o.rule)
        job.rule = *o.rule == "tester" ? VerdictRule::Tester : VerdictRule::Strict;
    if (o.link)
        job.link = *o.link == "channel" ? LinkType::Channel : LinkType::Permanent;
    for (const auto& [option, text] : o.details) {
        JobDetails& d = job.details;
        std::string* field = option == "--name"            ? &d.name
                             : option == "--customer"      ? &d.customer
                             : option == "--site"          ? &d.site
                             : option == "--contractor"    ? &d.contractor
                             : option == "--operator"      ? &d.operatorName
                             : option == "--tester-model"  ? &d.testerModel
                             : option == "--tester-serial" ? &d.testerSerial
                                                           : &d.calibrated;
        *field = text;
    }
    if (!job.details.calibrated.empty() && !isTestTime(job.details.calibrated + "T00:00:00"))
        return usage("--calibrated takes a date YYYY-MM-DD");
    const std::vector<std::string> files(o.operands.begin() + 1, o.operands.end());
    if (outputIsAnInput(*o.output, files))
        return EXIT_USAGE;
    // A job written over another would lose its labels.
    struct stat st;
    if (lstat(o.output->c_str(), &st) == 0) {
        sayError(*o.output + " exists: job new never writes over a file");
        return EXIT_IO;
    }
    std::unordered_set<std::string> named;
    // A file named twice through another path or a hard link is one file, its reports listed once.
    std::set<std::pair<dev_t, ino_t>> identities;
    int status = EXIT_OK;
    for (auto f = o.operands.begin() + 1; f != o.operands.end(); ++f) {
        const Result<FileStamp> stamp = fileStampOf(*f);
        if (!stamp) {
            reportUnread(*f, stamp.failure());
            status = EXIT_IO;
            continue;
        }
        struct stat file;
        const bool listedAlready =
            stat(f->c_str(), &file) == 0 && !identities.emplace(file.st_dev, file.st_ino).second;
        JobFileEntry entry{pathInJob(*o.output, *f), stamp.value(), {}};
        if (named.insert(entry.path).second && !listedAlready)
            job.files.push_back(std::move(entry));
    }
    // A job of files that are not there would pass for the job of those given: nothing written.
    if (status != EXIT_OK)
        return status;
    return writeJob(*o.output, job) ? EXIT_OK : EXIT_IO;
}

// The job of the operand, with its files; none when it could not be loaded (`status` says why).
std::optional<LoadedJob> jobOperand(const CliOptions& o, int& status)
{
    if (o.operands.size() != 2) {
        status = usage("the job commands take one JOB");
        return std::nullopt;
    }
    CliOptions withJob = o;
    withJob.operands.clear();
    withJob.standardGiven = withJob.pairsGiven = false;
    withJob.job = o.operands[1];
    return loadJobOption(withJob, status);
}

// job labels JOB (--list FILE | --sequence PATTERN)
int labels(const CliOptions& o)
{
    if (bool(o.list) == bool(o.sequence))
        return usage("job labels takes --list FILE or --sequence PATTERN");
    if (o.output || !o.details.empty() || o.standardGiven || o.pairsGiven || o.rule || o.link)
        return usage("job labels takes JOB and --list or --sequence only");
    // A bad pattern is said before any file is read.
    Result<std::vector<std::string>> planned =
        o.sequence ? expandLabelSequence(*o.sequence) : readLabelList(*o.list);
    if (!planned) {
        reportFailure(planned.failure());
        return o.sequence || planned.failure().kind == FailureKind::NotLabelPlan ? EXIT_USAGE : EXIT_IO;
    }
    int status = EXIT_OK;
    // Held from reading the job to writing it, so that a writer beside this one neither reads the job
    // before this one has written it nor writes over what this one wrote.
    const FileLock lock(o.operands.size() == 2 ? o.operands[1] : std::string());
    std::optional<LoadedJob> job = jobOperand(o, status);
    if (!job)
        return status;
    const std::size_t added = planLabels(job->job, planned.value());
    const std::size_t given = assignPlannedLabels(job->job, job->labelling, job->files);
    recordLabelling(job->job, job->labelling, job->files);
    if (!writeJob(job->path, job->job))
        return EXIT_IO;
    std::printf("%zu labels planned (%zu new), %zu reports labelled now, %zu planned labels not tested\n",
                job->job.plannedLabels.size(), added, given,
                notTestedLabels(job->job, job->labelling).size());
    return status;
}

std::string placeText(const LoadedJob& job, const ReportPlace& place)
{
    const ReportMark& mark = job.labelling.marks[place.file][place.report];
    std::string text = escapedForTerminal(job.files[place.file].path) + " №" +
                       std::to_string(job.files[place.file].reports[place.report].number) + " (" +
                       shownTestTime(mark.tested);
    if (mark.superseded)
        text += ", superseded";
    return text + ")";
}

// Appends to `out` the job's files that changed since it last saw them, those missing, and, when
// there are any, those outside the job's folder and those listed again under another path. Whether
// every file is there as the job last saw it.
bool appendFileLines(const LoadedJob& job, std::string& out)
{
    std::vector<std::string> changed;
    std::vector<std::string> missing;
    std::vector<std::string> outside;
    std::vector<std::string> listedAgain;
    for (std::size_t f = 0; f < job.files.size(); ++f) {
        const std::string& path = job.files[f].path;
        if (job.unread[f])
            missing.push_back(path + " (" + failureMessage(*job.unread[f]) + ")");
        else if (job.changed(f))
            changed.push_back(path);
        if (isOutsideJobFolder(path))
            outside.push_back(path);
        if (job.sameAs[f])
            listedAgain.push_back(path + " (the same file as " + job.files[*job.sameAs[f]].path + ")");
    }
    const auto list = [&out](const char* caption, const std::vector<std::string>& paths, bool always) {
        if (!always && paths.empty())
            return;
        out.append(caption).append(": ").append(std::to_string(paths.size())).append("\n");
        for (const std::string& path : paths)
            out.append("  ").append(escapedForTerminal(path)).append("\n");
    };
    list("files changed since the job last saw them", changed, true);
    list("files missing", missing, true);
    // Said only when there are any, so that the status of a job of its own folder reads as before.
    list("files outside the job's folder", outside, false);
    list("files listed again under another path", listedAgain, false);
    return changed.empty() && missing.empty();
}

// job status JOB
int status(const CliOptions& o)
{
    if (o.output || o.list || o.sequence || !o.details.empty() || o.standardGiven || o.pairsGiven || o.rule ||
        o.link)
        return usage("job status takes JOB only");
    int status = EXIT_OK;
    std::optional<LoadedJob> loaded = jobOperand(o, status);
    if (!loaded)
        return status;
    const LoadedJob& job = *loaded;
    std::string out;
    const auto line = [&out](const std::string& text) { out.append(text).append("\n"); };
    const JobDetails& d = job.job.details;
    for (const auto& [caption, value] : {std::pair<const char*, const std::string*>{"job", &d.name},
                                         {"customer", &d.customer},
                                         {"site", &d.site},
                                         {"contractor", &d.contractor},
                                         {"operator", &d.operatorName},
                                         {"tester model", &d.testerModel},
                                         {"tester serial", &d.testerSerial},
                                         {"calibrated", &d.calibrated}})
        if (!value->empty())
            line(std::string(caption) + ": " + escapedForTerminal(*value));
    line(std::string("standard: ") + evaluationOf(o, job.job).standard->name + ", " +
         (job.job.pairs4 ? "4 pairs" : "2 pairs"));
    line(std::string("rule: ") + (job.job.rule == VerdictRule::Strict ? "strict" : "tester") +
         (job.job.link ? *job.job.link == LinkType::Channel ? ", channels" : ", permanent links" : ""));

    int reports = 0;
    int errors = 0;
    int labelled = 0;
    int superseded = 0;
    for (std::size_t f = 0; f < job.files.size(); ++f) {
        for (std::size_t r = 0; r < job.files[f].reports.size(); ++r) {
            const ReportMark& mark = job.labelling.marks[f][r];
            ++(job.files[f].reports[r].key.empty() ? errors : reports);
            labelled += !mark.label.empty();
            superseded += mark.superseded;
        }
    }
    line("files: " + std::to_string(job.files.size()));
    line("reports: " + std::to_string(reports) +
         (errors ? " and " + std::to_string(errors) + " error entries" : ""));
    line("labelled: " + std::to_string(labelled) +
         (superseded ? ", " + std::to_string(superseded) + " superseded" : ""));
    const std::vector<std::string> notTested = notTestedLabels(job.job, job.labelling);
    line("planned labels: " + std::to_string(job.job.plannedLabels.size()));
    line("not tested: " + std::to_string(notTested.size()));
    for (const std::string& label : notTested)
        line("  " + escapedForTerminal(label));
    const std::vector<Retest> retests = retestsOf(job.labelling);
    line("retested: " + std::to_string(retests.size()));
    for (const Retest& retest : retests) {
        std::string text = "  " + escapedForTerminal(retest.label) + ":";
        for (std::size_t i = 0; i < retest.reports.size(); ++i)
            text += (i ? ", " : " ") + placeText(job, retest.reports[i]);
        line(text);
    }
    line("labelled reports not found: " + std::to_string(job.labelling.missing.size()));
    for (const LabelledReport& missing : job.labelling.missing)
        line("  " + escapedForTerminal(missing.label) + " (last seen in " + escapedForTerminal(missing.file) +
             " №" + std::to_string(missing.number) + ")");
    const bool filesAsSeen = appendFileLines(job, out);
    if (!writeOut(out) || !finishOut())
        return EXIT_IO;
    return filesAsSeen ? EXIT_OK : EXIT_IO;
}

int run(const CliOptions& o)
{
    const std::string what = o.operands.empty() ? std::string() : o.operands[0];
    if (what == "new")
        return newJob(o);
    if (what == "labels")
        return labels(o);
    if (what == "status")
        return status(o);
    return usage("job takes new, labels or status");
}

} // namespace

const Command JOB_COMMAND = {
    "job",
    "job new -o JOB [--name T] [--customer T] [--site T] [--contractor T] [--operator T] [--tester-model T] "
    "[--tester-serial T] [--calibrated YYYY-MM-DD] [--standard N] [--pairs 4|2] [--rule strict|tester] "
    "[--link permanent|channel] FILE...\n"
    "job labels JOB (--list FILE | --sequence PATTERN)\n"
    "job status JOB",
    "keeps a job file beside the report files, never changing them:\n"
    "  new     writes the job file with its details, standard, pair count, rule, link type and the files\n"
    "  labels  plans labels and gives them in order to the reports without one\n"
    "  status  says what the job holds: not tested, retests, labels not found, files changed or missing",
    run, accepts};

} // namespace kv::cli
