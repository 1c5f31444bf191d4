#pragma once
// The job open over the document: its file, details, standard and pair count and planned labels,
// kept beside the document, whose reports carry the job's labels and test times as their details.

#include "base/Result.h"
#include "document/Document.h"
#include "document/DocumentEdit.h"
#include "job/JobFile.h"
#include "job/JobLabels.h"
#include "session/LabelMatching.h"
#include "session/ReportMarks.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kv {

// A change of one report's details, as the document's details edit takes it.
using DetailsChange = std::pair<DocumentNode, ReportDetails>;

class JobEdit;

class JobSession
{
public:
    // No job open, over `document`, which must outlive it.
    explicit JobSession(Document& document) : m_document(document) {}

    bool isOpen() const { return m_now.open; }
    // The job file; empty for a new job not saved yet.
    const std::string& path() const { return m_now.path; }
    const Job& job() const { return m_now.job; }
    // Whether the job was changed since it was opened, started or saved: by a job edit of the undo
    // history not undone back to where it was saved, or by a change outside the history (its details,
    // its standard and pair count).
    bool hasUnsavedChanges() const;

    // New job, as an edit of the undo history: an empty job over the files open, judged with the
    // standard and pair count of `evaluation` by the strict rule, its cables permanent links (newJob),
    // the reports losing the labels and test times
    // they had. Undone, the job before it is back as it was, with their labels and test times.
    std::unique_ptr<DocumentEdit> startEmpty(const Evaluation& evaluation);
    // `job`, read from `path` (its bytes `onDisk`, when known), is the open job from now on; the paths
    // of its files, to be opened.
    std::vector<std::string> start(Job job, std::string path, std::optional<FileStamp> onDisk = std::nullopt);
    // No job is open any more; the reports keep what they carry.
    void close();

    // Gives the document's reports (its files just loaded) the job's labels and test times, found by
    // their measurement keys. The files, as the job names them, that changed since the job last saw
    // them: they are labelled all the same, and the user is to be told.
    std::vector<std::string> applyLabels();
    // applyLabels in two steps, so that the finding runs in a worker (findLabels): what the worker takes
    // of the job and the document now, and giving the document's reports what it found. A file that
    // lists other reports by then takes nothing, the job keeping what it said of them, and another job
    // open by then takes nothing. Until labels are given, the job keeps its labelled reports as they
    // were: saving it loses none.
    LabelSources labelSources() const;
    std::vector<std::string> applyFound(const LabelSources& sources, const LabelsFound& found);

    // The job's details, standard, pair count, rule and link type (those of `evaluation`) change.
    void setDetails(JobDetails details);
    void setEvaluation(const Evaluation& evaluation);

    // `details`, a change of reports' details, as a job edit of the undo history: done, the job has
    // changes to save; undone, it is as saved or not as it was before.
    std::unique_ptr<DocumentEdit> edit(std::unique_ptr<DocumentEdit> details);

    // Plan labels, as a job edit of the undo history: adds the labels of `labels` not planned yet to the
    // plan, and gives the planned labels no report carries, in order, to the reports without a label
    // (file order, then report order), or with `selected` to those reports whatever label they had.
    // Undone, the plan and the labels are as before. None when it would change nothing. The number of
    // labels newly planned in `added`, of reports given a label in `given`.
    std::unique_ptr<DocumentEdit> plan(const std::vector<std::string>& labels,
                                       const std::optional<std::vector<DocumentNode>>& selected,
                                       std::size_t& added, std::size_t& given);

    // The planned labels that no report carries, in the order planned.
    std::vector<std::string> notTestedLabels() const;
    // The labels, test times and retests of the document's reports as they stand now; nothing
    // without a job. Valid until the document changes.
    JobLabelOf labels() const;
    // The labels and test times of the document's reports as the job's files see them (one mark per
    // entry of each file, retests judged) with the job's labelled reports that no open file held when
    // it was opened.
    JobLabelling labelling() const;
    // The labels more than one report carries, each with its reports, the one that counts last.
    std::vector<Retest> retests() const;
    // The job's labelled reports that no open file held when it was opened: kept in it.
    const std::vector<LabelledReport>& missing() const { return m_now.missing; }

    // Writes the job to `path` through the safe writer, with the files open (paths relative to it), the
    // reports' labels and test times, and each file's size and SHA-256 as it was read (a file changed
    // on disk since keeps the stamp the job had of it, so the change is still said); the keys it does
    // not know kept. The job file is locked from the check to the write: when it is the job's own file
    // and another writer changed it since it was read or saved here, it is JobChangedOnDisk and nothing
    // is written, unless `replaceChanged`. The job's file from then on, saved.
    Result<void> save(const std::string& path, bool replaceChanged = false);

private:
    friend class JobEdit;

    // The job at one moment: what New job sets aside, and its undo brings back.
    struct State
    {
        bool open = false;
        std::string path;
        Job job;
        // The labelled reports of the job that no open file held when it was opened: kept in it.
        std::vector<LabelledReport> missing;
        std::uint64_t edit = 0;          // the job edit it stands at, as the files' edit states
        std::uint64_t saved = 0;         // the job edit it was opened, started or saved at
        bool changedAside = false;       // changed outside the undo history since
        std::optional<FileStamp> onDisk; // the job file's bytes as last read or written here
    };
    // An open job that stands where it was saved.
    State opened();
    // The size and SHA-256 of the bytes `file` was read from (stampOfBytesRead), kept once taken.
    std::optional<FileStamp> stampAsRead(const DocumentFile& file);

    Document& m_document;
    State m_now;
    std::uint64_t m_lastEdit = 0; // the job edit state given last
    // The stamp of the bytes each file was read from, with the file's disk stamp then, by file id.
    std::unordered_map<DocumentFile::Id, std::pair<DiskStamp, FileStamp>> m_readBytes;
};

} // namespace kv
