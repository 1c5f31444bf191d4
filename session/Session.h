#pragma once
// The session: the open files (the document), the job over them, the evaluation in force and the
// edits that can be undone, each with one owner. The window holds one; whatever shows a node has the session
// judge its records first, so that showing only reads.

#include "document/Document.h"
#include "job/JobFile.h"
#include "session/CurrentEvaluation.h"
#include "session/EditHistory.h"
#include "session/JobSession.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

// Judges the record of every good report of `entries` with `evaluation`, in place: what shows reports
// read outside a session (kabview-cli) has them judged first, as the session judges what it shows.
void judgeEntries(std::span<const ReportEntry> entries, const Evaluation& evaluation);

// The evaluation a job opens with: its standard, pair count, rule and link type, the rule the strict one
// where `stricter` asks it (kabview-cli's --strict); the window's session and kabview-cli's job
// commands judge a job's reports with it.
Evaluation evaluationOpening(const Job& job, VerdictRule stricter = VerdictRule::Tester);

class Session
{
public:
    // An empty document without a job, judged with `evaluation` until it is set otherwise.
    explicit Session(const Evaluation& evaluation = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Document& document() { return m_document; }
    const Document& document() const { return m_document; }
    JobSession& job() { return m_job; }
    const JobSession& job() const { return m_job; }
    // The evaluation in force; while a job is open, each change is the job's standard and pair count.
    CurrentEvaluation& evaluation() { return m_evaluation; }
    const CurrentEvaluation& evaluation() const { return m_evaluation; }
    // The edits of the document and of the job that Undo and Redo take back and do again.
    EditHistory& history() { return m_history; }
    const EditHistory& history() const { return m_history; }

    // `job`, read from `path` (its bytes `onDisk`, when known), is the open job: its standard, pair
    // count, rule and link type become the evaluation in force. The paths of its files, to be opened.
    std::vector<std::string> openJob(Job job, std::string path,
                                     std::optional<FileStamp> onDisk = std::nullopt);

    // Judges the records `node` shows (a report's own, or every report of a file) with the evaluation
    // in force, those not judged with it yet, and notes them judged: a file of millions of reports
    // is judged once per evaluation. Nothing for a node that shows no report.
    void judge(const DocumentNode& node);

private:
    Document m_document;
    JobSession m_job{m_document};
    CurrentEvaluation m_evaluation;
    // Last, so that its edits, which hold the document's entries and the job, go first.
    EditHistory m_history{m_document};
};

} // namespace kv
