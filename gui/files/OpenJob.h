#pragma once
// The job open in the window: its file, details, standard and pair count and planned labels, kept
// beside the document, whose reports carry the job's labels and test times as their details.

#include "base/Result.h"
#include "document/Document.h"
#include "gui/tree/NodeDisplay.h"
#include "job/JobFile.h"
#include "render/Presenter.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kv {

// A change of one report's details, as the document's details edit takes it.
using DetailsChange = std::pair<DocumentNode, ReportDetails>;

// What the reports of the document show of the job at one moment: their labels, test times and
// retests. Valid until the document changes.
class JobMarks
{
public:
    // No job: every report shows nothing.
    JobMarks() = default;
    // The marks of `document`'s reports as they stand now.
    explicit JobMarks(const Document& document);

    // The label, test time (the report's own, else its file's) and whether a later retest of its label
    // stands in for it; nothing without a job, or for an error entry or a file.
    ReportLabel labelOf(const DocumentNode& node) const;

private:
    const Document* m_document = nullptr;
    std::unordered_map<const DocumentFile*, std::string> m_fileTimes;
    std::unordered_set<const MeasurementRecord*> m_superseded;
};

// The test time of the reports of `file` that have none of their own: from its name or its
// modification time; empty when neither can be had.
std::string fileTestTime(const DocumentFile& file);

class OpenJob
{
public:
    // No job open, over `document`, which must outlive it.
    explicit OpenJob(Document& document) : m_document(document) {}

    bool isOpen() const { return m_open; }
    // The job file; empty for a new job not saved yet.
    const std::string& path() const { return m_path; }
    const Job& job() const { return m_job; }
    // Whether the job was changed since it was opened, started or saved.
    bool hasUnsavedChanges() const { return m_open && m_unsaved; }
    // A job edit was made, undone or redone.
    void noteChanged();

    // An empty job over the files open, judged with standard `standard` (its index) and the pair count
    // given: the reports lose the labels and test times they had.
    void startEmpty(int standard, bool pairs4);
    // `job`, read from `path`, is the open job from now on; the paths of its files, to be opened.
    std::vector<std::string> start(Job job, std::string path);
    // No job is open any more; the reports keep what they carry.
    void close();

    // Gives the document's reports (its files just loaded) the job's labels and test times, found by
    // their measurement keys. The files, as the job names them, that changed since the job last saw
    // them: they are labelled all the same, and the user is to be told.
    std::vector<std::string> applyLabels();

    // The job's details, standard and pair count change.
    void setDetails(JobDetails details);
    void setEvaluation(int standard, bool pairs4);

    // Adds the labels of `labels` not planned yet to the plan, and gives the planned labels no report
    // carries, in order, to the reports without a label (file order, then report order), or with
    // `selected` to those reports whatever label they had. The changes that does, for an edit; the
    // number of labels newly planned in `added`.
    std::vector<DetailsChange> plan(const std::vector<std::string>& labels,
                                    const std::optional<std::vector<DocumentNode>>& selected,
                                    std::size_t& added);

    // The planned labels that no report carries, in the order planned.
    std::vector<std::string> notTestedLabels() const;
    // The labels, test times and retests of the document's reports as they stand now; nothing
    // without a job. Valid until the document changes.
    JobLabelOf labels() const;

    // Writes the job to `path` through the safe writer, with the files open (paths relative to it), the
    // reports' labels and test times, and each file's size and SHA-256 as it is now; the keys it does
    // not know kept. The job's file from then on, saved.
    Result<void> save(const std::string& path);

private:
    Document& m_document;
    bool m_open = false;
    bool m_unsaved = false;
    std::string m_path;
    Job m_job;
    // The labelled reports of the job that no open file held when it was opened: kept in it.
    std::vector<LabelledReport> m_missing;
};

} // namespace kv
