#include "job/JobLabels.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace kv {

namespace {

// Every label carried, by label: the reports carrying it, in file order.
std::map<std::string, std::vector<ReportPlace>> reportsByLabel(const JobLabelling& labelling)
{
    std::map<std::string, std::vector<ReportPlace>> byLabel;
    for (std::size_t f = 0; f < labelling.marks.size(); ++f)
        for (std::size_t r = 0; r < labelling.marks[f].size(); ++r)
            if (!labelling.marks[f][r].label.empty())
                byLabel[labelling.marks[f][r].label].push_back({f, r});
    return byLabel;
}

// The reports of one label in the order they were tested.
void sortByTest(std::vector<ReportPlace>& places, const JobLabelling& labelling)
{
    const auto test = [&](const ReportPlace& p) {
        const ReportMark& mark = labelling.marks[p.file][p.report];
        return LabelledTest{mark.label, mark.tested, p};
    };
    std::stable_sort(places.begin(), places.end(), [&](const ReportPlace& a, const ReportPlace& b) {
        return testedBefore(test(a), test(b));
    });
}

} // namespace

JobLabelling matchLabels(const Job& job, const std::vector<LabelledFile>& files)
{
    JobLabelling labelling;
    std::unordered_map<std::string, std::vector<ReportPlace>> byKey;
    labelling.marks.resize(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        labelling.marks[f].resize(files[f].reports.size());
        for (std::size_t r = 0; r < files[f].reports.size(); ++r) {
            labelling.marks[f][r].tested = files[f].testTime;
            if (!files[f].reports[r].key.empty())
                byKey[files[f].reports[r].key].push_back({f, r});
        }
    }
    std::set<ReportPlace> taken;
    for (const LabelledReport& labelled : job.reports) {
        const auto found = byKey.find(labelled.measurement);
        std::optional<ReportPlace> chosen;
        if (found != byKey.end()) {
            const auto free = [&](const ReportPlace& p) { return !taken.contains(p); };
            const auto sameFile = [&](const ReportPlace& p) { return files[p.file].path == labelled.file; };
            for (const ReportPlace& p : found->second)
                if (!chosen && free(p) && sameFile(p) &&
                    files[p.file].reports[p.report].number == labelled.number)
                    chosen = p;
            for (const ReportPlace& p : found->second)
                if (!chosen && free(p) && sameFile(p))
                    chosen = p;
            for (const ReportPlace& p : found->second)
                if (!chosen && free(p))
                    chosen = p;
        }
        if (!chosen) {
            labelling.missing.push_back(labelled);
            continue;
        }
        taken.insert(*chosen);
        ReportMark& mark = labelling.marks[chosen->file][chosen->report];
        mark.label = labelled.label;
        if (!labelled.tested.empty()) {
            mark.tested = labelled.tested;
            mark.testTimeSet = true;
        }
        mark.unknown = labelled.unknown;
    }
    judgeRetests(labelling);
    return labelling;
}

bool testedBefore(const LabelledTest& a, const LabelledTest& b)
{
    return a.tested != b.tested ? a.tested < b.tested : a.place < b.place;
}

std::vector<ReportPlace> supersededTests(std::span<const LabelledTest> tests)
{
    std::map<std::string_view, const LabelledTest*> last;
    for (const LabelledTest& test : tests) {
        const LabelledTest*& known = last[test.label];
        if (!known || testedBefore(*known, test))
            known = &test;
    }
    std::vector<ReportPlace> superseded;
    for (const LabelledTest& test : tests)
        if (last[test.label] != &test)
            superseded.push_back(test.place);
    return superseded;
}

void judgeRetests(JobLabelling& labelling)
{
    std::vector<LabelledTest> tests;
    for (std::size_t f = 0; f < labelling.marks.size(); ++f)
        for (std::size_t r = 0; r < labelling.marks[f].size(); ++r) {
            ReportMark& mark = labelling.marks[f][r];
            mark.superseded = false;
            if (!mark.label.empty())
                tests.push_back({mark.label, mark.tested, {f, r}});
        }
    for (const ReportPlace& place : supersededTests(tests))
        labelling.marks[place.file][place.report].superseded = true;
}

std::vector<std::string> notTestedLabels(const std::vector<std::string>& planned,
                                         const std::unordered_set<std::string>& carried)
{
    std::vector<std::string> notTested;
    for (const std::string& label : planned)
        if (!carried.contains(label))
            notTested.push_back(label);
    return notTested;
}

std::vector<std::string> notTestedLabels(const Job& job, const JobLabelling& labelling)
{
    std::unordered_set<std::string> carried;
    for (const auto& file : labelling.marks)
        for (const ReportMark& mark : file)
            if (!mark.label.empty())
                carried.insert(mark.label);
    return notTestedLabels(job.plannedLabels, carried);
}

std::vector<Retest> retestsOf(const JobLabelling& labelling)
{
    std::vector<Retest> retests;
    for (auto& [label, places] : reportsByLabel(labelling)) {
        if (places.size() < 2)
            continue;
        sortByTest(places, labelling);
        retests.push_back({label, places});
    }
    // In the order their first report stands in the files.
    std::sort(retests.begin(), retests.end(), [](const Retest& a, const Retest& b) {
        return *std::min_element(a.reports.begin(), a.reports.end()) <
               *std::min_element(b.reports.begin(), b.reports.end());
    });
    return retests;
}

std::size_t planLabels(Job& job, const std::vector<std::string>& labels)
{
    std::unordered_set<std::string> planned(job.plannedLabels.begin(), job.plannedLabels.end());
    std::size_t added = 0;
    for (const std::string& label : labels)
        if (planned.insert(label).second) {
            job.plannedLabels.push_back(label);
            ++added;
        }
    return added;
}

std::size_t assignPlannedLabels(const Job& job, JobLabelling& labelling,
                                const std::vector<LabelledFile>& files,
                                const std::optional<std::vector<ReportPlace>>& selected)
{
    std::vector<ReportPlace> targets;
    if (selected) {
        for (const ReportPlace& p : *selected)
            if (p.file < files.size() && p.report < files[p.file].reports.size() &&
                !files[p.file].reports[p.report].key.empty()) {
                targets.push_back(p);
                labelling.marks[p.file][p.report].label.clear();
            }
    } else {
        for (std::size_t f = 0; f < files.size(); ++f)
            for (std::size_t r = 0; r < files[f].reports.size(); ++r)
                if (!files[f].reports[r].key.empty() && labelling.marks[f][r].label.empty())
                    targets.push_back({f, r});
    }
    // A label whose report is missing now is still taken: the report may come back.
    std::vector<std::string> free = notTestedLabels(job, labelling);
    std::unordered_set<std::string> missing;
    for (const LabelledReport& labelled : labelling.missing)
        missing.insert(labelled.label);
    std::erase_if(free, [&](const std::string& label) { return missing.contains(label); });

    const std::size_t count = std::min(free.size(), targets.size());
    for (std::size_t i = 0; i < count; ++i)
        labelling.marks[targets[i].file][targets[i].report].label = free[i];
    judgeRetests(labelling);
    return count;
}

void recordLabelling(Job& job, const JobLabelling& labelling, const std::vector<LabelledFile>& files)
{
    job.reports.clear();
    for (std::size_t f = 0; f < files.size(); ++f)
        for (std::size_t r = 0; r < files[f].reports.size(); ++r) {
            const ReportMark& mark = labelling.marks[f][r];
            if (mark.label.empty() && !mark.testTimeSet)
                continue;
            job.reports.push_back({mark.label, mark.tested, files[f].reports[r].key, files[f].path,
                                   files[f].reports[r].number, mark.unknown});
        }
    job.reports.insert(job.reports.end(), labelling.missing.begin(), labelling.missing.end());
    for (std::size_t f = 0; f < files.size() && f < job.files.size(); ++f)
        if (files[f].stamp)
            job.files[f].seen = files[f].stamp;
}

} // namespace kv
