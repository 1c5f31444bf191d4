/*
 * Keeps records and the open job in step with one evaluation. Opening a job sets that evaluation,
 * and the listener subscribed in the constructor passes it on to the job. judge() later evaluates
 * only the records of a node not yet judged with it, then marks the node in the document so that a
 * repeated call skips them.
 */
#include "session/Session.h"

#include "job/JobLoading.h"

namespace kv {

void judgeEntries(std::span<const ReportEntry> entries, const Evaluation& evaluation)
{
    for (const ReportEntry& entry : entries)
        if (entry.record)
            evaluateRecord(*entry.record, evaluation);
}

Evaluation evaluationOpening(const Job& job, VerdictRule stricter)
{
    Evaluation evaluation = evaluationOf(job);
    if (stricter == VerdictRule::Strict)
        evaluation.rule = VerdictRule::Strict;
    return evaluation;
}

Session::Session(const Evaluation& evaluation) : m_evaluation(evaluation)
{
    // The open job is judged as the session is: the first listener, before any view is told.
    m_evaluation.subscribe([this](const Evaluation& now) { m_job.setEvaluation(now); });
}

Session::~Session() = default;

std::vector<std::string> Session::openJob(Job job, std::string path, std::optional<FileStamp> onDisk)
{
    // Taken first, because the next line moves `job` away.
    const Evaluation evaluation = evaluationOpening(job);
    std::vector<std::string> paths = m_job.start(std::move(job), std::move(path), std::move(onDisk));
    // Set after start(), so that the listener hands it to the job just opened.
    m_evaluation.set(evaluation);
    return paths;
}

void Session::judge(const DocumentNode& node)
{
    // Entry indexes run from 0, so in a file of 3 entries index 3 is turned away here.
    if (!node.file || (node.entry && *node.entry >= node.file->entryCount()))
        return;
    const Evaluation& evaluation = m_evaluation.get();
    if (node.isFile()) {
        if (m_document.isFileJudgedWith(*node.file, evaluation))
            return;
        for (const ReportEntry& entry : node.file->entries())
            if (entry.record && !m_document.isJudgedWith(entry, evaluation))
                evaluateRecord(*entry.record, evaluation);
    } else {
        const ReportEntry& entry = node.file->entry(*node.entry);
        if (!entry.record && entry.errorLine == 0)
            return; // an entry that stands for no report: it shows none
        if (entry.record && !m_document.isJudgedWith(entry, evaluation))
            evaluateRecord(*entry.record, evaluation);
    }
    m_document.markJudged({node}, evaluation);
}

} // namespace kv
