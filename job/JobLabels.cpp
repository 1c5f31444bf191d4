/*
 * Ties the labels and test times kept in a job to the reports its files hold now, and writes them
 * back. matchLabels builds a JobLabelling from the job's labelled reports, assignPlannedLabels
 * fills in labels there, and recordLabelling turns it back into the job's list. Marks are
 * addressed by file index and report index, so these three need the same files in the same order.
 * The superseded flags follow from labels and test times, so judgeRetests has to run again after
 * either changes; matchLabels and assignPlannedLabels end with it.
 */
#include "job/JobLabels.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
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

// The reports of a job's files by their measurement keys, each taken by one labelled report at most.
// Every choice costs a few hash look-ups, and each list of copies is walked once over all the
// choices, so that matching stays linear in reports and labels however many copies share a key.
class ReportsByKey
{
public:
    explicit ReportsByKey(const std::vector<LabelledFile>& files) : m_files(files), m_taken(files.size())
    {
        for (std::size_t f = 0; f < files.size(); ++f) {
            m_filesByPath[files[f].path].push_back(f);
            m_taken[f].assign(files[f].reports.size(), false);
            for (std::size_t r = 0; r < files[f].reports.size(); ++r) {
                const std::string& key = files[f].reports[r].key;
                // An empty key marks an entry that takes no label: it goes into none of the report
                // maps, so not even a labelled report with an empty measurement can match it.
                if (key.empty())
                    continue;
                m_byNumber.emplace(std::pair(f, files[f].reports[r].number), r);
                m_anywhere[key].places.push_back({f, r});
                m_inFile[{key, f}].places.push_back({f, r});
            }
        }
    }

    // The report `labelled` takes: the free one with its key at its file and number, else the first
    // free one with its key in its file, else the first free one anywhere; none when none is free.
    std::optional<ReportPlace> take(const LabelledReport& labelled)
    {
        // Example: one key stands at numbers 1 and 3 of a file. A labelled report with number 3
        // takes the second of them, the next one with number 9 falls back to the free one at 1,
        // and a third finds none here and looks in the other files.
        std::optional<ReportPlace> chosen = atNumber(labelled);
        const auto files = m_filesByPath.find(labelled.file);
        if (!chosen && files != m_filesByPath.end())
            for (const std::size_t f : files->second)
                if (!chosen)
                    if (const auto copies = m_inFile.find({labelled.measurement, f});
                        copies != m_inFile.end())
                        chosen = firstFree(copies->second);
        if (!chosen)
            if (const auto copies = m_anywhere.find(labelled.measurement); copies != m_anywhere.end())
                chosen = firstFree(copies->second);
        // Marked in the one table that all three look-ups share, so a report chosen by number is
        // also skipped in both lists of copies.
        if (chosen)
            m_taken[chosen->file][chosen->report] = true;
        return chosen;
    }

private:
    // Reports of one key in file order, those before `next` all taken.
    struct Copies
    {
        std::vector<ReportPlace> places;
        std::size_t next = 0;
    };
    struct FileAndNumberHash
    {
        std::size_t operator()(const std::pair<std::size_t, std::uint32_t>& p) const
        {
            // The file index is multiplied before the two are combined: with a plain exclusive or,
            // file 1 number 2 and file 2 number 1 would both give 3.
            return std::hash<std::size_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };
    struct KeyAndFileHash
    {
        std::size_t operator()(const std::pair<std::string_view, std::size_t>& p) const
        {
            return std::hash<std::string_view>()(p.first) ^ (p.second * 0x9E3779B97F4A7C15ull);
        }
    };

    std::optional<ReportPlace> atNumber(const LabelledReport& labelled) const
    {
        const auto files = m_filesByPath.find(labelled.file);
        if (files == m_filesByPath.end())
            return std::nullopt;
        // The number alone is not enough: if the file has changed, another measurement may stand
        // there, so the key is compared as well.
        for (const std::size_t f : files->second)
            if (const auto found = m_byNumber.find({f, labelled.number}); found != m_byNumber.end())
                if (!m_taken[f][found->second] &&
                    m_files[f].reports[found->second].key == labelled.measurement)
                    return ReportPlace{f, found->second};
        return std::nullopt;
    }

    std::optional<ReportPlace> firstFree(Copies& copies) const
    {
        // `next` only moves forward, which is right because nothing in m_taken is set back to
        // false. The report returned is not stepped over yet; take marks it, and the next call
        // passes it.
        while (copies.next < copies.places.size() &&
               m_taken[copies.places[copies.next].file][copies.places[copies.next].report])
            ++copies.next;
        if (copies.next == copies.places.size())
            return std::nullopt;
        return copies.places[copies.next];
    }

    // Held by reference, and the maps below view its paths and keys, so the files must outlive
    // this object unchanged.
    const std::vector<LabelledFile>& m_files;
    std::vector<std::vector<bool>> m_taken; // [file][report]
    std::unordered_map<std::string_view, std::vector<std::size_t>> m_filesByPath;
    std::unordered_map<std::pair<std::size_t, std::uint32_t>, std::size_t, FileAndNumberHash> m_byNumber;
    std::unordered_map<std::string_view, Copies> m_anywhere;
    std::unordered_map<std::pair<std::string_view, std::size_t>, Copies, KeyAndFileHash> m_inFile;
};

} // namespace

JobLabelling matchLabels(const Job& job, const std::vector<LabelledFile>& files)
{
    JobLabelling labelling;
    labelling.marks.resize(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        labelling.marks[f].resize(files[f].reports.size());
        for (ReportMark& mark : labelling.marks[f])
            mark.tested = files[f].testTime;
    }
    ReportsByKey reports(files);
    for (const LabelledReport& labelled : job.reports) {
        const std::optional<ReportPlace> chosen = reports.take(labelled);
        if (!chosen) {
            labelling.missing.push_back(labelled);
            continue;
        }
        ReportMark& mark = labelling.marks[chosen->file][chosen->report];
        mark.label = labelled.label;
        // An empty time in the job leaves the file's in place. testTimeSet tells the two apart,
        // and makes recordLabelling keep a report that has a time but no label.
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
    // Times are compared as text, so an empty one comes before every other. At equal times place
    // {0, 5} is before {1, 0}, as the file index is compared first.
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
    // Comparing addresses, not values, leaves exactly one test per label out of the result. With a
    // label tested at 10:00 in {0, 0} and at 09:00 in {1, 2}, the result is {1, 2}; a label
    // carried once gives nothing.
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
            // Cleared first, so a report whose label changed since the last call does not keep an
            // old flag.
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
        // The reports are in test order by now, so the first in the files has to be looked for:
        // tested as {1, 0}, {0, 3}, a retest sorts by {0, 3}. Two retests cannot tie, since a
        // report carries one label.
        return *std::min_element(a.reports.begin(), a.reports.end()) <
               *std::min_element(b.reports.begin(), b.reports.end());
    });
    return retests;
}

std::size_t planLabels(Job& job, const std::vector<std::string>& labels)
{
    std::unordered_set<std::string> planned(job.plannedLabels.begin(), job.plannedLabels.end());
    std::size_t added = 0;
    // The set takes in each label as it is added, so repeats within `labels` count once: a plan of
    // A, B given B, C, C gains C, and the result is 1.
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
                // Cleared before the free labels are worked out below, so a selected report's own
                // label is free again. With A, B, C planned and two reports carrying A and B,
                // selecting the second frees B, and it gets B back.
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
    // Kept with their old file and number, so that a later matchLabels can place them if the
    // report comes back.
    job.reports.insert(job.reports.end(), labelling.missing.begin(), labelling.missing.end());
    // `files` and `job.files` are paired by index. A file without a stamp keeps what the job saw
    // of it before.
    for (std::size_t f = 0; f < files.size() && f < job.files.size(); ++f)
        if (files[f].stamp)
            job.files[f].seen = files[f].stamp;
}

} // namespace kv
