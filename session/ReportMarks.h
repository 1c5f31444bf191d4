#pragma once
// What the reports of the document show of the job at one moment: their labels, test times and
// retests, and the test time a file gives the reports that have none of their own.

#include "document/Document.h"
#include "model/ReportLabel.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kv {

// The test time of the reports of `file` that have none of their own: from its name or its
// modification time; empty when neither can be had.
std::string fileTestTime(const DocumentFile& file);

// What a job says of the report of a node; nothing without a job.
using JobLabelOf = std::function<ReportLabel(const DocumentNode& node)>;

// The labels, test times and retests of the document's reports, judged once when made. Valid until
// the document changes.
class ReportMarks
{
public:
    // No job: every report shows nothing.
    ReportMarks() = default;
    // The marks of `document`'s reports as they stand now.
    explicit ReportMarks(const Document& document);

    // The label, test time (the report's own, else its file's) and whether a later retest of its label
    // stands in for it; nothing without a job, or for an error entry or a file.
    ReportLabel labelOf(const DocumentNode& node) const;

private:
    // The test time of `file`'s reports without one of their own: as looked up when the marks were
    // made, else looked up now (the marks stay unchanged, so they may be read on any thread).
    std::string fileTime(const DocumentFile& file) const;

    const Document* m_document = nullptr;
    std::unordered_map<const DocumentFile*, std::string> m_fileTimes;
    std::unordered_set<const MeasurementRecord*> m_superseded;
};

} // namespace kv
