/*
 * Judges once, on construction, which labelled reports a later retest replaces, then answers for
 * single nodes from that and from the document's details. Retested reports are remembered by the
 * address of their record, so the marks hold only while the document is unchanged. Lookups alter
 * nothing.
 */
#include "session/ReportMarks.h"

#include "job/JobLabels.h"
#include "job/JobLoading.h"
#include "model/MeasurementRecord.h"
#include "model/TestTime.h"

#include <vector>

namespace kv {

std::string fileTestTime(const DocumentFile& file)
{
    Result<std::string> time = testTimeOfFile(file.path());
    return time ? std::move(time).value() : std::string();
}

ReportMarks::ReportMarks(const Document& document) : m_document(&document)
{
    // Only the few reports with details take part: a file of millions of reports costs a pass over
    // their marks.
    std::vector<std::string> times;
    // Runs in step with `times`: tests[i] takes times[i] once both are full, because a growing
    // vector would move the strings that the tests view.
    std::vector<LabelledTest> tests;
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        for (std::size_t r = 0; r < file.entryCount(); ++r) {
            const ReportEntry& entry = file.entry(r);
            if (!(entry.marks & ENTRY_DETAILS))
                continue;
            const ReportDetails* details = document.details(entry);
            if (!details || details->label.empty())
                continue;
            if (!details->testTime.empty())
                times.push_back(details->testTime);
            else {
                // The file is looked up on disk once, however many of its labelled reports need
                // its time.
                auto [known, added] = m_fileTimes.try_emplace(&file);
                if (added)
                    known->second = fileTestTime(file);
                times.push_back(known->second);
            }
            tests.push_back({details->label, {}, {f, r}});
        }
    }
    // The times are all in place now: the views into them stay valid.
    for (std::size_t i = 0; i < tests.size(); ++i)
        tests[i].tested = times[i];
    for (const ReportPlace& place : supersededTests(tests))
        m_superseded.insert(document.file(place.file).entry(place.report).record);
}

std::string ReportMarks::fileTime(const DocumentFile& file) const
{
    // Files that had no labelled report in need of a time are not in the map and are looked up at
    // each call, without being added.
    const auto known = m_fileTimes.find(&file);
    return known != m_fileTimes.end() ? known->second : fileTestTime(file);
}

ReportLabel ReportMarks::labelOf(const DocumentNode& node) const
{
    // A node of a whole file has no entry, and an index past the end gets an empty label too.
    if (!m_document || !node.file || !node.entry || *node.entry >= node.file->entryCount())
        return {};
    const ReportEntry& entry = node.file->entry(*node.entry);
    if (!takesLabel(entry))
        return {};
    ReportLabel label;
    if (const ReportDetails* details = m_document->details(entry)) {
        label.label = details->label;
        if (!details->testTime.empty()) {
            label.tested = details->testTime;
            label.testTimeSet = true;
        }
    }
    if (!label.testTimeSet)
        label.tested = fileTime(*node.file);
    label.superseded = m_superseded.contains(entry.record);
    return label;
}

} // namespace kv
