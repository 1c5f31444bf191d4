/*
 * Keeps the open job, held as one State in m_now, beside the document, whose reports carry the
 * labels and test times as their details. Loading runs start, labelSources, findLabels and
 * applyFound, in that order; until the last, the job's labelled reports wait in `missing`. Later
 * changes of labels come wrapped in a JobEdit, which moves the job's edit number along with the
 * undo history, so that comparing it with the number last saved tells whether there is something
 * to save. Saving gathers files, labels and stamps from the document again and adopts the result
 * only once it is written.
 */
#include "session/JobSession.h"

#include "base/FileLock.h"
#include "job/JobLoading.h"
#include "model/MeasurementRecord.h"

#include <algorithm>
#include <memory>

namespace kv {

namespace {

// The document's files as the job's labels see them, named as the job at `jobPath` names them. Without
// `withKeys` a good report's key is a stand-in: enough to tell it from an error entry.
std::vector<LabelledFile> labelledFiles(const Document& document, const std::string& jobPath, bool withKeys)
{
    std::vector<LabelledFile> files;
    files.reserve(document.fileCount());
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        const std::string path = jobPath.empty() ? file.path() : pathInJob(jobPath, file.path());
        if (withKeys) {
            files.push_back(labelledFile(path, file.entries(), fileTestTime(file)));
            continue;
        }
        // The short form leaves testTime empty; a caller that needs the times fills them in before
        // building the labelling.
        LabelledFile& listed = files.emplace_back();
        listed.path = path;
        listed.reports.reserve(file.entryCount());
        for (const ReportEntry& entry : file.entries())
            listed.reports.push_back({takesLabel(entry) ? "+" : "", entry.number});
    }
    return files;
}

// The labels and test times the document's reports carry, as the job's labels see them.
JobLabelling documentLabelling(const Document& document, const std::vector<LabelledFile>& files)
{
    JobLabelling labelling;
    // Marks are addressed by file and entry index, so `files` must list the document's files in
    // the document's own order.
    labelling.marks.resize(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        const DocumentFile& file = document.file(f);
        labelling.marks[f].resize(file.entryCount());
        for (std::size_t r = 0; r < file.entryCount(); ++r) {
            ReportMark& mark = labelling.marks[f][r];
            // The file's time comes first and a time of the report's own replaces it. testTimeSet
            // keeps the two apart, so that a time merely taken from the file is not later stored
            // as the report's.
            mark.tested = files[f].testTime;
            if (const ReportDetails* details = document.details(file.entry(r))) {
                mark.label = details->label;
                if (!details->testTime.empty()) {
                    mark.tested = details->testTime;
                    mark.testTimeSet = true;
                }
            }
        }
    }
    // Retests are judged last, since the same label may turn up in a later file.
    judgeRetests(labelling);
    return labelling;
}

} // namespace

// A job edit of the undo history: the change of reports' details it holds, and the planned labels it
// changes or the whole job it sets aside (New job). Done, the job stands at this edit; undone, where
// it stood before, as a file's unsaved state follows the edits of its reports.
class JobEdit : public DocumentEdit
{
public:
    // The plan before and after, for Plan labels.
    using PlanChange = std::pair<std::vector<std::string>, std::vector<std::string>>;

    // A change of details alone (a label, a test time), or with the plan it changes (`planned`), or
    // New job putting `other` in place of the job.
    JobEdit(Document& document, JobSession& job, Kind kind, std::unique_ptr<DocumentEdit> details,
            std::optional<PlanChange> planned = std::nullopt,
            std::optional<JobSession::State> other = std::nullopt)
        : DocumentEdit(document, kind, details->sourceText(), details->fileText()), m_job(job),
          m_details(std::move(details)), m_planned(std::move(planned)), m_other(std::move(other)),
          m_state(++job.m_lastEdit)
    {
    }

    // The constructor changes nothing in the job but its edit counter; the change itself happens
    // here.
    void redo() override
    {
        // The swapped-in state brings its own edit and saved numbers, so New job leaves both alone
        // further down.
        if (m_other)
            std::swap(m_job.m_now, *m_other);
        if (m_planned)
            m_job.m_now.job.plannedLabels = m_planned->second;
        m_details->redo();
        // Job saved at 3, this edit numbered 4: redo sets edit to 4 and keeps 3 in m_before, so
        // the job is unsaved; undo brings 3 back and it is saved again. If it was saved in
        // between, saved is 4 and the undo makes it unsaved.
        if (!m_other)
            m_before = std::exchange(m_job.m_now.edit, m_state);
    }
    void undo() override
    {
        // The steps of redo in reverse, so that each one meets the state it left behind.
        if (!m_other)
            m_job.m_now.edit = m_before;
        m_details->undo();
        if (m_planned)
            m_job.m_now.job.plannedLabels = m_planned->first;
        if (m_other)
            std::swap(m_job.m_now, *m_other);
    }
    // Only the details' records are counted; a job set aside adds nothing.
    std::size_t recordsHeld() const override { return m_details->recordsHeld(); }

private:
    // A plain reference: the session must outlive the undo history that holds this edit.
    JobSession& m_job;
    // The base class is built first and reads its texts from the details before this member takes
    // them over.
    std::unique_ptr<DocumentEdit> m_details;
    std::optional<PlanChange> m_planned;
    // For New job: the new job while the edit is undone, the job before it while it is done.
    std::optional<JobSession::State> m_other;
    // Taken from the session's counter when the edit is made, and the same at every redo, so
    // redoing back to a saved point shows the job as saved.
    std::uint64_t m_state;
    std::uint64_t m_before = 0;
};

bool JobSession::hasUnsavedChanges() const
{
    // Undo never clears changedAside, as the history knows nothing of those changes; a save does,
    // or another state taking the place of this one.
    return m_now.open && (m_now.changedAside || m_now.edit != m_now.saved);
}

// The counter lies outside State, so closing a job or undoing New job never turns it back, and a
// number is not given twice.
JobSession::State JobSession::opened()
{
    State state;
    state.open = true;
    state.edit = state.saved = ++m_lastEdit;
    return state;
}

// Nothing changes until the edit is done. `evaluation.standard` must not be null.
std::unique_ptr<DocumentEdit> JobSession::startEmpty(const Evaluation& evaluation)
{
    std::vector<DetailsChange> changes;
    // Only entries marked as having details are listed, each with empty details to replace its
    // own.
    for (std::size_t f = 0; f < m_document.fileCount(); ++f) {
        DocumentFile& file = m_document.file(f);
        for (std::size_t r = 0; r < file.entryCount(); ++r)
            if (file.entry(r).marks & ENTRY_DETAILS)
                changes.push_back({{&file, r}, {}});
    }
    State empty = opened();
    empty.job = newJob();
    empty.job.standard = indexOfStandard(*evaluation.standard);
    empty.job.pairs4 = evaluation.pairs4;
    return std::make_unique<JobEdit>(m_document, *this, DocumentEdit::Kind::NewJob,
                                     makeDetailsChange(m_document, DocumentEdit::Kind::NewJob, changes, {}),
                                     std::nullopt, std::move(empty));
}

std::vector<std::string> JobSession::start(Job job, std::string path, std::optional<FileStamp> onDisk)
{
    // The whole state is replaced outside the undo history, so nothing of the job before is left
    // in m_now.
    m_now = opened();
    m_now.job = std::move(job);
    m_now.path = std::move(path);
    m_now.onDisk = std::move(onDisk);
    // Kept as they are until the labels are given to the reports, so that a save before keeps them.
    m_now.missing = m_now.job.reports;
    // Both arguments have been moved from by now, hence the reads from m_now.
    std::vector<std::string> paths;
    for (const JobFileEntry& file : m_now.job.files)
        paths.push_back(jobFilePath(m_now.path, file.path));
    return paths;
}

void JobSession::close()
{
    // The edit counter and the kept stamps stay; the stamps belong to the document's files, not to
    // the job.
    m_now = State{};
}

// Both steps on the calling thread, for callers that can wait while the files are hashed.
std::vector<std::string> JobSession::applyLabels()
{
    const LabelSources sources = labelSources();
    LoadProgress progress;
    return applyFound(sources, findLabels(sources, progress));
}

LabelSources JobSession::labelSources() const
{
    LabelSources sources;
    if (!m_now.open)
        return sources;
    sources.jobPath = m_now.path;
    sources.job = m_now.job;
    sources.files.reserve(m_document.fileCount());
    for (std::size_t f = 0; f < m_document.fileCount(); ++f) {
        const DocumentFile& file = m_document.file(f);
        LabelSourceFile& source = sources.files.emplace_back();
        source.id = file.id();
        source.path = m_now.path.empty() ? file.path() : pathInJob(m_now.path, file.path());
        // The job's own words for the file (absolute, or "./a.txt"), so that its labels' files and its
        // stamps are found whatever way it names the file.
        const auto named =
            std::find_if(m_now.job.files.begin(), m_now.job.files.end(), [&](const JobFileEntry& entry) {
                // Both names go through pathInJob so that they compare in one form: "./a.txt" in
                // the job and the open file beside the job file meet as the same name.
                return pathInJob(m_now.path, jobFilePath(m_now.path, entry.path)) == source.path;
            });
        // From here on the path is the job's exact wording, which applyFound compares as plain
        // text with the job's entries.
        if (!m_now.path.empty() && named != m_now.job.files.end())
            source.path = named->path;
        source.diskPath = file.path();
        source.testTime = fileTestTime(file);
        source.readStamp = file.readStamp();
        source.loaded = file.loadState() == LoadState::Loaded;
        source.listed.reserve(file.entryCount());
        source.records.reserve(file.entryCount());
        source.numbers.reserve(file.entryCount());
        for (const ReportEntry& entry : file.entries()) {
            // Kept only to be compared on return; the worker reads the copies instead.
            source.listed.push_back(entry.record);
            // An entry that takes no label still gets an empty place, so all three lists share one
            // index.
            source.records.push_back(takesLabel(entry) ? std::optional(*entry.record) : std::nullopt);
            source.numbers.push_back(entry.number);
        }
        // Entries without a label count too, as findLabels advances its progress for every entry.
        sources.reportCount += file.entryCount();
    }
    return sources;
}

std::vector<std::string> JobSession::applyFound(const LabelSources& sources, const LabelsFound& found)
{
    std::vector<std::string> changed;
    // A cancelled search or a job at another path leaves everything as it was, `missing` included.
    if (!m_now.open || sources.jobPath != m_now.path || !found.complete)
        return changed;
    // Must come before the loop, which appends the reports of files that changed meanwhile.
    m_now.missing = found.labelling.missing;
    for (std::size_t f = 0; f < sources.files.size(); ++f) {
        const LabelSourceFile& source = sources.files[f];
        DocumentFile* file = m_document.fileWithId(source.id);
        // The sizes are compared first because std::equal trusts the second range to be as long as
        // the first. A file closed meanwhile is null here and counts as changed.
        const bool same =
            file && file->entryCount() == source.listed.size() &&
            std::equal(source.listed.begin(), source.listed.end(), file->entries().begin(),
                       [](const MeasurementRecord* r, const ReportEntry& e) { return r == e.record; });
        if (!same) {
            // Its reports changed meanwhile: what the job said of them stays in the job, not lost.
            for (std::size_t r = 0; r < found.labelling.marks[f].size(); ++r)
                if (const ReportMark& mark = found.labelling.marks[f][r];
                    !mark.label.empty() || mark.testTimeSet)
                    m_now.missing.push_back({mark.label, mark.testTimeSet ? mark.tested : std::string(),
                                             found.files[f].reports[r].key, source.path,
                                             found.files[f].reports[r].number, mark.unknown});
            continue;
        }
        // Remembered so that a save need not hash the file again while its read stamp stays the
        // same.
        if (found.stamps[f] && file->readStamp())
            m_readBytes[file->id()] = {*file->readStamp(), *found.stamps[f]};
        const auto seen = std::find_if(m_now.job.files.begin(), m_now.job.files.end(),
                                       [&](const JobFileEntry& entry) { return entry.path == source.path; });
        // A file is told as changed only when both stamps are known; without either there is
        // nothing to compare.
        if (seen != m_now.job.files.end() && seen->seen && found.stamps[f] && *found.stamps[f] != *seen->seen)
            changed.push_back(source.path);
        // Set straight on the document and not through an edit, so a job just opened still counts
        // as saved.
        for (std::size_t r = 0; r < found.labelling.marks[f].size(); ++r) {
            const ReportMark& mark = found.labelling.marks[f][r];
            // A time taken from the file is left out, so the report goes on following its file.
            ReportDetails details{mark.label, mark.testTimeSet ? mark.tested : std::string()};
            if (!details.empty())
                m_document.setDetails({file, r}, std::move(details));
        }
    }
    return changed;
}

void JobSession::setDetails(JobDetails details)
{
    // Setting equal details again does not make the job unsaved.
    if (!m_now.open || details == m_now.job.details)
        return;
    m_now.job.details = std::move(details);
    m_now.changedAside = true;
}

void JobSession::setEvaluation(const Evaluation& evaluation)
{
    // Standards are compared and stored by index; the pointer must not be null.
    const int standard = indexOfStandard(*evaluation.standard);
    const bool pairs4 = evaluation.pairs4;
    if (!m_now.open || (standard == m_now.job.standard && pairs4 == m_now.job.pairs4 &&
                        evaluation.rule == m_now.job.rule && evaluation.link == m_now.job.link))
        return;
    m_now.job.standard = standard;
    m_now.job.pairs4 = pairs4;
    m_now.job.rule = evaluation.rule;
    m_now.job.link = evaluation.link;
    m_now.changedAside = true;
}

// With neither a plan nor another job passed, the wrapper adds only the edit number to the change.
std::unique_ptr<DocumentEdit> JobSession::edit(std::unique_ptr<DocumentEdit> details)
{
    const DocumentEdit::Kind kind = details->kind();
    return std::make_unique<JobEdit>(m_document, *this, kind, std::move(details));
}

std::unique_ptr<DocumentEdit> JobSession::plan(const std::vector<std::string>& labels,
                                               const std::optional<std::vector<DocumentNode>>& selected,
                                               std::size_t& added, std::size_t& given)
{
    // Planned and assigned on the job as it would be; the edit makes it so.
    std::vector<std::string> before = m_now.job.plannedLabels;
    // Works on the live job for the moment; its plan is put back below, before anything is
    // returned.
    added = planLabels(m_now.job, labels);
    const std::vector<LabelledFile> files = labelledFiles(m_document, m_now.path, false);
    JobLabelling labelling = documentLabelling(m_document, files);
    labelling.missing = m_now.missing;
    std::optional<std::vector<ReportPlace>> places;
    if (selected) {
        // An empty selection stays a selection of no reports, unlike no selection, which means all
        // reports without a label.
        places.emplace();
        // Nodes that stand for a whole file, or for a file no longer in the document, are passed
        // over.
        for (const DocumentNode& node : *selected)
            if (const auto file = m_document.indexOf(node.file); file && node.entry)
                places->push_back({*file, *node.entry});
    }
    assignPlannedLabels(m_now.job, labelling, files, places);
    // Takes the new plan out and restores the old one, so the job changes only when the edit is
    // done.
    std::vector<std::string> after = std::exchange(m_now.job.plannedLabels, before);
    std::vector<DetailsChange> changes;
    given = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        DocumentFile& file = m_document.file(f);
        for (std::size_t r = 0; r < file.entryCount(); ++r) {
            const ReportDetails* now = m_document.details(file.entry(r));
            const std::string& label = labelling.marks[f][r].label;
            // A report without details counts as one with an empty label.
            if ((now ? now->label : std::string()) == label)
                continue;
            // Starts from the present details so that the report's own test time is kept.
            ReportDetails details = now ? *now : ReportDetails{};
            details.label = label;
            // Losing a label is a change but not a label given: one report gaining and one losing
            // make two changes and `given` 1.
            given += label.empty() ? 0 : 1;
            changes.push_back({{&file, r}, std::move(details)});
        }
    }
    // Labels newly planned are worth an edit even when no report takes one.
    if (added == 0 && changes.empty())
        return nullptr;
    return std::make_unique<JobEdit>(m_document, *this, DocumentEdit::Kind::Plan,
                                     makeDetailsChange(m_document, DocumentEdit::Kind::Plan, changes, {}),
                                     JobEdit::PlanChange{std::move(before), std::move(after)});
}

std::vector<std::string> JobSession::notTestedLabels() const
{
    // Gathered from the open files' reports alone, each label once.
    std::unordered_set<std::string> carried;
    for (std::size_t f = 0; f < m_document.fileCount(); ++f)
        for (const ReportEntry& entry : m_document.file(f).entries())
            if (entry.marks & ENTRY_DETAILS)
                if (const ReportDetails* details = m_document.details(entry))
                    carried.insert(details->label);
    return kv::notTestedLabels(m_now.job.plannedLabels, carried);
}

JobLabelling JobSession::labelling() const
{
    // Without keys, which no mark needs, but with the files' test times, which the retests do.
    std::vector<LabelledFile> files = labelledFiles(m_document, m_now.path, false);
    // Must precede documentLabelling, which copies these times into the marks.
    for (std::size_t f = 0; f < files.size(); ++f)
        files[f].testTime = fileTestTime(m_document.file(f));
    JobLabelling labelling = documentLabelling(m_document, files);
    labelling.missing = m_now.missing;
    return labelling;
}

std::vector<Retest> JobSession::retests() const
{
    return retestsOf(labelling());
}

JobLabelOf JobSession::labels() const
{
    // The function returned here is empty, and calling it would throw; callers test it first.
    if (!m_now.open)
        return {};
    // The marks are judged once, now; copies of the function share them instead of copying them.
    return [marks = std::make_shared<const ReportMarks>(m_document)](const DocumentNode& report) {
        return marks->labelOf(report);
    };
}

std::optional<FileStamp> JobSession::stampAsRead(const DocumentFile& file)
{
    // A kept stamp holds only while the file's read stamp is the one it was taken with; a file
    // read again is hashed anew.
    if (file.readStamp())
        if (const auto known = m_readBytes.find(file.id());
            known != m_readBytes.end() && known->second.first == *file.readStamp())
            return known->second.second;
    std::optional<FileStamp> stamp =
        stampOfBytesRead(file.path(), file.readStamp(), file.loadState() == LoadState::Loaded);
    // Without a read stamp nothing could tell later whether the hash still holds, so it is not
    // kept.
    if (stamp && file.readStamp())
        m_readBytes[file.id()] = {*file.readStamp(), *stamp};
    return stamp;
}

Result<void> JobSession::save(const std::string& path, bool replaceChanged)
{
    // Held from the check to the write, so that no other writer comes in between.
    const FileLock lock(path);
    // Only saving over the job's own file is checked. When its stamp cannot be had, for instance
    // because the file is gone, the save goes on.
    if (!replaceChanged && path == m_now.path && m_now.onDisk)
        if (const Result<FileStamp> now = fileStampOf(path); now && now.value() != *m_now.onDisk)
            return Failure{FailureKind::JobChangedOnDisk, path, 0, {}};
    // Named relative to the new path, and with real keys, since these are written.
    std::vector<LabelledFile> files = labelledFiles(m_document, path, true);
    for (std::size_t f = 0; f < files.size(); ++f) {
        files[f].stamp = stampAsRead(m_document.file(f));
        // Changed on disk before its bytes were taken: the job keeps what it saw, so the change stays said.
        if (!files[f].stamp)
            for (const JobFileEntry& before : m_now.job.files)
                if (before.path == files[f].path)
                    files[f].stamp = before.seen;
    }
    JobLabelling labelling = documentLabelling(m_document, files);
    labelling.missing = m_now.missing;
    // What this version does not know of a labelled report stays with the report of its key.
    std::unordered_map<std::string, const UnknownMembers*> unknownByKey;
    // The map points into m_now.job, which must stay untouched until the marks have their copies.
    // Of two reports with one key, the first counts.
    for (const LabelledReport& report : m_now.job.reports)
        if (!report.unknown.empty())
            unknownByKey.emplace(report.measurement, &report.unknown);
    if (!unknownByKey.empty())
        for (std::size_t f = 0; f < files.size(); ++f)
            for (std::size_t r = 0; r < files[f].reports.size(); ++r)
                if (const auto found = unknownByKey.find(files[f].reports[r].key);
                    found != unknownByKey.end())
                    labelling.marks[f][r].unknown = *found->second;

    // A copy is changed, so a failed write leaves the open job and its unsaved state as they were.
    Job job = m_now.job;
    // The list is rebuilt from the open files; labelled reports of files not open go along in
    // `missing`.
    job.files.clear();
    for (const LabelledFile& file : files) {
        JobFileEntry entry{file.path, std::nullopt, {}};
        const auto before = std::find_if(m_now.job.files.begin(), m_now.job.files.end(),
                                         [&](const JobFileEntry& e) { return e.path == file.path; });
        if (before != m_now.job.files.end())
            entry.unknown = before->unknown;
        job.files.push_back(std::move(entry));
    }
    recordLabelling(job, labelling, files);
    FileStamp written;
    if (Result<void> writing = writeJobFile(path, job, &written); !writing)
        return writing;
    // The stamp of what was just written, so that the next save does not take it for another
    // writer's change.
    m_now.onDisk = std::move(written);
    m_now.job = std::move(job);
    m_now.path = path;
    // Undoing past this point makes the job unsaved again.
    m_now.saved = m_now.edit;
    m_now.changedAside = false;
    return {};
}

} // namespace kv
