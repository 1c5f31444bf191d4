#pragma once
// The labels and test times a job gives the reports of its files: found by their measurement key,
// planned labels assigned in order, retests (two reports with one label: the one tested last
// counts, the earlier ones are superseded) and the planned labels not tested.

#include "job/JobFile.h"
#include "model/ReportLabel.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kv {

// One report file of a job as the labels see it.
struct LabelledFile
{
    struct Report
    {
        std::string key;          // its measurement key; empty for an error entry, which takes no label
        std::uint32_t number = 0; // its ordinal in the file, from 1
    };
    std::string path;               // as the job names it
    std::string testTime;           // the test time its reports take unless the job says another
    std::vector<Report> reports;    // in file order
    std::optional<FileStamp> stamp; // the file as it is now; none when it could not be read
};

// Where a report stands: its file's index among the job's files, its index in that file.
struct ReportPlace
{
    std::size_t file = 0;
    std::size_t report = 0;
    auto operator<=>(const ReportPlace&) const = default;
};

// What the job says of one report (its test time: the job's, or its file's), with what the job kept
// of it beyond what this version knows.
struct ReportMark : ReportLabel
{
    UnknownMembers unknown;
};

// Every report's mark, and the labelled reports of the job that no file holds now.
struct JobLabelling
{
    std::vector<std::vector<ReportMark>> marks; // [file][report], as LabelledFile
    std::vector<LabelledReport> missing;
};

// The marks the job gives `files` (its files, in its order). Each labelled report of the job
// takes a report with its measurement key: the one at the same file and number, else the first in
// the same file, else the first anywhere, in file order; a report takes one label at most. Retests
// are judged.
JobLabelling matchLabels(const Job& job, const std::vector<LabelledFile>& files);

// A labelled report as the retest rule sees it: its label, its test time and where it stands.
struct LabelledTest
{
    std::string_view label;
    std::string_view tested;
    ReportPlace place;
};

// The retest rule: whether `a` was tested before `b`, two reports of one label: an earlier test
// time; at the same time, the one before in file order. The one tested last counts.
bool testedBefore(const LabelledTest& a, const LabelledTest& b);

// The places of the reports of `tests` that a later test of their label stands in for.
std::vector<ReportPlace> supersededTests(std::span<const LabelledTest> tests);

// Marks as superseded every report of a label that another report of that label was tested after
// (a later test time; at the same time, the one further on in file order).
void judgeRetests(JobLabelling& labelling);

// The labels of `planned` that `carried` does not hold, in the order planned.
std::vector<std::string> notTestedLabels(const std::vector<std::string>& planned,
                                         const std::unordered_set<std::string>& carried);
// The planned labels of `job` that no report carries, in the order planned.
std::vector<std::string> notTestedLabels(const Job& job, const JobLabelling& labelling);

// A label carried by more than one report: its reports in test order, the last one counting.
struct Retest
{
    std::string label;
    std::vector<ReportPlace> reports;
};
std::vector<Retest> retestsOf(const JobLabelling& labelling);

// Adds the labels of `labels` not planned yet to the end of the job's plan; gives how many.
std::size_t planLabels(Job& job, const std::vector<std::string>& labels);

// Gives the planned labels that no report carries, in the order planned, to the reports without a
// label, in file order and then report order; with `selected`, to those reports instead, in the
// order given, whatever label they had. Error entries take none. Gives how many were labelled.
std::size_t assignPlannedLabels(const Job& job, JobLabelling& labelling,
                                const std::vector<LabelledFile>& files,
                                const std::optional<std::vector<ReportPlace>>& selected = std::nullopt);

// The job with the labelling written into it: one labelled report for each report with a label
// or a test time set, in file order, then those missing; each file's stamp as it is now.
void recordLabelling(Job& job, const JobLabelling& labelling, const std::vector<LabelledFile>& files);

} // namespace kv
