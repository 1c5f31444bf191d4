/*
 * Connects the document's reports with the job that labels them. While a job is open, the labels
 * and test times live as details on the document's entries, and the job keeps the rest. Opening
 * takes two steps: start() takes the job and returns the files to load, and applyLabels() then
 * matches the labels to the loaded reports. save() goes the other way and gathers the labels from
 * the document into a new job, which it writes. JobMarks works out from the document which reports
 * a later test of the same label supersedes.
 */
#include "gui/files/OpenJob.h"

#include "job/JobLabels.h"
#include "job/JobLoading.h"
#include "job/TestTime.h"
#include "model/MeasurementRecord.h"

#include <algorithm>
#include <map>
#include <memory>

namespace kv {

namespace {

// Error entries and entries without a good record carry no label; the record is checked before it
// is used.
bool takesLabel(const ReportEntry& entry)
{
    return !entry.isError() && entry.record && entry.record->isGood();
}

// The document's files as the job's labels see them, named as the job at `jobPath` names them. Without
// `withKeys` a good report's key is a stand-in: enough to tell it from an error entry.
std::vector<LabelledFile> labelledFiles(const Document& document, const std::string& jobPath, bool withKeys)
{
    std::vector<LabelledFile> files;
    files.reserve(document.fileCount());
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        // Paths take the form the job file uses, so that they can be compared with the paths in
        // the job's file list.
        const std::string path = jobPath.empty() ? file.path() : pathInJob(jobPath, file.path());
        if (withKeys) {
            files.push_back(labelledFile(path, file.entries(), fileTestTime(file)));
            continue;
        }
        // The file's test time is not looked up in this branch, so testTime stays as constructed;
        // plan() takes only labels from what is built on it.
        LabelledFile& listed = files.emplace_back();
        listed.path = path;
        listed.reports.reserve(file.entryCount());
        // Every entry gets a report, error entries too, so that a report's index here equals its
        // entry index in the document.
        for (const ReportEntry& entry : file.entries())
            listed.reports.push_back({takesLabel(entry) ? "+" : "", entry.number});
    }
    return files;
}

// The labels and test times the document's reports carry, as the job's labels see them.
JobLabelling documentLabelling(const Document& document, const std::vector<LabelledFile>& files)
{
    // marks[f][r] stands for entry r of document file f, so `files` must come from the same
    // document with its files and entries unchanged since.
    JobLabelling labelling;
    labelling.marks.resize(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        const DocumentFile& file = document.file(f);
        labelling.marks[f].resize(file.entryCount());
        for (std::size_t r = 0; r < file.entryCount(); ++r) {
            ReportMark& mark = labelling.marks[f][r];
            // The file's time is the default. A time in the report's own details replaces it and
            // sets testTimeSet, which tells the two apart afterwards.
            mark.tested = files[f].testTime;
            if (const ReportDetails* details = document.details(file.entry(r))) {
                mark.label = details->label;
                if (details->testTime) {
                    mark.tested = testTimeOfSeconds(*details->testTime);
                    mark.testTimeSet = true;
                }
            }
        }
    }
    // Has to come last, when all labels and times are in the marks.
    judgeRetests(labelling);
    return labelling;
}

} // namespace

std::string fileTestTime(const DocumentFile& file)
{
    // A time that cannot be found becomes an empty string, which sorts before any other time when
    // tests are compared.
    Result<std::string> time = testTimeOfFile(file.path());
    return time ? std::move(time).value() : std::string();
}

// Groups the labelled reports by label and notes the record of each one that a later test
// supersedes. This is settled once, here: after labels or test times change, new JobMarks are
// needed.
JobMarks::JobMarks(const Document& document) : m_document(&document)
{
    struct Tested
    {
        std::string time;
        std::size_t file;
        std::size_t entry;
        const MeasurementRecord* record;
    };
    std::map<std::string, std::vector<Tested>> byLabel;
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        for (std::size_t r = 0; r < file.entryCount(); ++r) {
            const ReportEntry& entry = file.entry(r);
            if (!(entry.marks & ENTRY_DETAILS))
                continue;
            const ReportDetails* details = document.details(entry);
            if (!details || details->label.empty())
                continue;
            std::string time;
            if (details->testTime)
                time = testTimeOfSeconds(*details->testTime);
            else {
                // The time is looked up once per file, however many of its reports need it, and
                // labelOf() uses the same map.
                auto [known, added] = m_fileTimes.try_emplace(&file);
                if (added)
                    known->second = fileTestTime(file);
                time = known->second;
            }
            byLabel[details->label].push_back({std::move(time), f, r, entry.record});
        }
    }
    // The one tested last counts; at the same time, the one further on in file order.
    for (auto& [label, tests] : byLabel) {
        // A label carried by one report has nothing to supersede it.
        if (tests.size() < 2)
            continue;
        const auto last = std::max_element(tests.begin(), tests.end(), [](const Tested& a, const Tested& b) {
            // Times compare as text, then file and entry decide. With equal times, file 0 entry 4
            // comes before file 1 entry 0, so the report in file 1 counts and the other is
            // superseded.
            return std::tie(a.time, a.file, a.entry) < std::tie(b.time, b.file, b.entry);
        });
        for (auto it = tests.begin(); it != tests.end(); ++it)
            if (it != last)
                m_superseded.insert(it->record);
    }
}

ReportLabel JobMarks::labelOf(const DocumentNode& node) const
{
    // A node that stands for a file, or whose entry index is past the end, gets an empty label.
    if (!m_document || !node.file || !node.entry || *node.entry >= node.file->entryCount())
        return {};
    const ReportEntry& entry = node.file->entry(*node.entry);
    if (!takesLabel(entry))
        return {};
    ReportLabel label;
    const ReportDetails* details = m_document->details(entry);
    if (details) {
        label.label = details->label;
        if (details->testTime)
            label.tested = testTimeOfSeconds(*details->testTime);
    }
    // Without a time of its own the report shows its file's time. A file not in the map is looked
    // up on each call, since this const method adds nothing to the map.
    if (label.tested.empty()) {
        const auto known = m_fileTimes.find(node.file);
        label.tested = known != m_fileTimes.end() ? known->second : fileTestTime(*node.file);
    }
    label.superseded = m_superseded.contains(entry.record);
    return label;
}

void OpenJob::noteChanged()
{
    // Without an open job there is nothing to save, so changes to the document do not count.
    if (m_open)
        m_unsaved = true;
}

// Opens a job without a path over the files already in the document. Details left on their reports
// are emptied, so that the new job does not begin with labels from before.
void OpenJob::startEmpty(int standard, bool pairs4)
{
    m_job = Job{};
    m_path.clear();
    m_missing.clear();
    m_open = true;
    m_unsaved = false;
    m_job.standard = standard;
    m_job.pairs4 = pairs4;
    for (std::size_t f = 0; f < m_document.fileCount(); ++f) {
        DocumentFile& file = m_document.file(f);
        for (std::size_t r = 0; r < file.entryCount(); ++r)
            if (file.entry(r).marks & ENTRY_DETAILS)
                m_document.setDetails({&file, r}, {});
    }
}

// Takes over the job and returns the paths of its files, resolved against the job's own path. The
// document is not touched: the caller loads the files and calls applyLabels() once their entries
// are in, because the labels are matched against those.
std::vector<std::string> OpenJob::start(Job job, std::string path)
{
    m_job = std::move(job);
    m_path = std::move(path);
    m_missing.clear();
    m_open = true;
    m_unsaved = false;
    std::vector<std::string> paths;
    for (const JobFileEntry& file : m_job.files)
        paths.push_back(jobFilePath(m_path, file.path));
    return paths;
}

// Forgets the job only; details on the document's reports stay as they are.
void OpenJob::close()
{
    m_open = false;
    m_unsaved = false;
    m_path.clear();
    m_job = Job{};
    m_missing.clear();
}

// Puts the job's labels and set test times on the loaded reports, and returns the files whose
// stamp on disk differs from the one the job recorded. Such files still get their labels.
std::vector<std::string> OpenJob::applyLabels()
{
    std::vector<std::string> changed;
    if (!m_open)
        return changed;
    // The real keys are needed here, since the job's labels are matched to reports by them.
    std::vector<LabelledFile> files = labelledFiles(m_document, m_path, true);
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto seen =
            std::find_if(m_job.files.begin(), m_job.files.end(),
                         [&](const JobFileEntry& entry) { return entry.path == files[f].path; });
        // A file the job does not list, or lists without a stamp, has nothing to compare with and
        // is not reported.
        if (seen == m_job.files.end() || !seen->seen)
            continue;
        if (Result<FileStamp> now = fileStampOf(m_document.file(f).path()); now && now.value() != *seen->seen)
            changed.push_back(files[f].path);
    }
    const JobLabelling labelling = matchLabels(m_job, files);
    for (std::size_t f = 0; f < files.size(); ++f)
        for (std::size_t r = 0; r < labelling.marks[f].size(); ++r) {
            const ReportMark& mark = labelling.marks[f][r];
            ReportDetails details{mark.label, std::nullopt};
            // Only a time set on the report itself goes into its details. A time taken from the
            // file is left out, so labelOf() finds it from the file again.
            if (mark.testTimeSet)
                details.testTime = secondsOfTestTime(mark.tested);
            if (!details.empty())
                m_document.setDetails({&m_document.file(f), r}, std::move(details));
        }
    // Labels that found no report are kept, because the document cannot show them; plan() and
    // save() pass them on from here.
    m_missing = labelling.missing;
    return changed;
}

void OpenJob::setDetails(JobDetails details)
{
    // Setting equal details again does not make the job unsaved.
    if (details == m_job.details)
        return;
    m_job.details = std::move(details);
    noteChanged();
}

void OpenJob::setEvaluation(int standard, bool pairs4)
{
    if (standard == m_job.standard && pairs4 == m_job.pairs4)
        return;
    m_job.standard = standard;
    m_job.pairs4 = pairs4;
    noteChanged();
}

// Adds the labels to the job's plan at once, but only returns the resulting label changes; the
// document stays as it is until the caller applies them. `added` receives what planLabels()
// reports, and the job becomes unsaved only if that is not zero.
std::vector<DetailsChange> OpenJob::plan(const std::vector<std::string>& labels,
                                         const std::optional<std::vector<DocumentNode>>& selected,
                                         std::size_t& added)
{
    added = planLabels(m_job, labels);
    if (added)
        noteChanged();
    const std::vector<LabelledFile> files = labelledFiles(m_document, m_path, false);
    JobLabelling labelling = documentLabelling(m_document, files);
    labelling.missing = m_missing;
    // No value means no selection was given, while an empty list means the selection held no
    // usable report. Nodes without an entry, or whose file is not in the document, are dropped.
    std::optional<std::vector<ReportPlace>> places;
    if (selected) {
        places.emplace();
        for (const DocumentNode& node : *selected)
            if (const auto file = m_document.indexOf(node.file); file && node.entry)
                places->push_back({*file, *node.entry});
    }
    assignPlannedLabels(m_job, labelling, files, places);
    std::vector<DetailsChange> changes;
    for (std::size_t f = 0; f < files.size(); ++f) {
        DocumentFile& file = m_document.file(f);
        for (std::size_t r = 0; r < file.entryCount(); ++r) {
            const ReportDetails* now = m_document.details(file.entry(r));
            const std::string& label = labelling.marks[f][r].label;
            // Missing details count as an empty label, so an unlabelled report that stays
            // unlabelled gives no change.
            if ((now ? now->label : std::string()) == label)
                continue;
            // Starting from the present details keeps a test time already set when only the label
            // changes.
            ReportDetails details = now ? *now : ReportDetails{};
            details.label = label;
            changes.push_back({{&file, r}, std::move(details)});
        }
    }
    return changes;
}

// Planned labels that no report in the document carries, in the order of the plan.
std::vector<std::string> OpenJob::notTestedLabels() const
{
    std::unordered_set<std::string> carried;
    for (std::size_t f = 0; f < m_document.fileCount(); ++f)
        for (const ReportEntry& entry : m_document.file(f).entries())
            if (entry.marks & ENTRY_DETAILS)
                if (const ReportDetails* details = m_document.details(entry))
                    carried.insert(details->label);
    std::vector<std::string> notTested;
    for (const std::string& label : m_job.plannedLabels)
        if (!carried.contains(label))
            notTested.push_back(label);
    return notTested;
}

JobLabelOf OpenJob::labels() const
{
    if (!m_open)
        return {};
    // The marks are built once and shared by the copies of the function, so asking for each
    // report's label does not group them all again. They point to the document, which must outlive
    // the function.
    return [marks = std::make_shared<const JobMarks>(m_document)](const DocumentNode& report) {
        return marks->labelOf(report);
    };
}

// Builds the new job beside the open one and takes it over only after it was written. If writing
// fails, the job, its path and the unsaved state stay as they were.
Result<void> OpenJob::save(const std::string& path)
{
    std::vector<LabelledFile> files = labelledFiles(m_document, path, true);
    // A file whose stamp cannot be read does not stop the save; it just gets no stamp here.
    for (std::size_t f = 0; f < files.size(); ++f)
        if (Result<FileStamp> stamp = fileStampOf(m_document.file(f).path()))
            files[f].stamp = std::move(stamp).value();
    JobLabelling labelling = documentLabelling(m_document, files);
    labelling.missing = m_missing;
    // What this version does not know of a labelled report stays with the report of its key.
    std::unordered_map<std::string, const UnknownMembers*> unknownByKey;
    // The map points into m_job.reports, so m_job must not change before the members are copied to
    // the marks. If a key occurs twice, the first report's members are kept.
    for (const LabelledReport& report : m_job.reports)
        if (!report.unknown.empty())
            unknownByKey.emplace(report.measurement, &report.unknown);
    if (!unknownByKey.empty())
        for (std::size_t f = 0; f < files.size(); ++f)
            for (std::size_t r = 0; r < files[f].reports.size(); ++r)
                if (const auto found = unknownByKey.find(files[f].reports[r].key);
                    found != unknownByKey.end())
                    labelling.marks[f][r].unknown = *found->second;

    // The copy carries over what is not rebuilt here, such as the details and the plan. The file
    // list is made anew from the document, so files no longer open drop out of it.
    Job job = m_job;
    job.files.clear();
    for (const LabelledFile& file : files) {
        JobFileEntry entry{file.path, std::nullopt, {}};
        const auto before = std::find_if(m_job.files.begin(), m_job.files.end(),
                                         [&](const JobFileEntry& e) { return e.path == file.path; });
        if (before != m_job.files.end())
            entry.unknown = before->unknown;
        job.files.push_back(std::move(entry));
    }
    recordLabelling(job, labelling, files);
    if (Result<void> written = writeJobFile(path, job); !written)
        return written;
    m_job = std::move(job);
    m_path = path;
    m_unsaved = false;
    return {};
}

} // namespace kv
