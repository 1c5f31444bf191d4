#pragma once
// The report tree's marks of the cable verdicts: a report that did not match the standard in red;
// each report's tooltip explaining its verdict; a file's counts in its tooltip. Always judged with
// the current standard, pair count and rule, in the current language.

#include "document/Document.h"

#include <QString>
#include <QVariant>

namespace kv {

class ReportTree;
class Settings;
struct Evaluation;

// The first report after the node selected in `tree` (`forward`) or before it, in the order the tree
// lists them, that did not match with `evaluation`, or could not be read; none when there is none.
DocumentNode nextFailingReport(const ReportTree& tree, bool forward, const Evaluation& evaluation);

class VerdictMarks
{
public:
    // Judges with, and speaks the language of, `settings` as they are at each call.
    explicit VerdictMarks(const Settings& settings);

    // For a report that did not match: red (Qt::ForegroundRole); for every report that could be read,
    // its verdict with the wire map's faults, the checks passed and the worst margins
    // (Qt::ToolTipRole). For a file: `fileWords` (what opening found), if any, then "701 reports" and
    // the line of counts. Invalid for every other node and role.
    QVariant mark(const DocumentNode& node, int role, const QString& fileWords = {}) const;

private:
    QVariant reportMark(const ReportEntry& entry, int role) const;
    QVariant fileToolTip(const DocumentFile& file, const QString& fileWords) const;

    const Settings& m_settings;
};

} // namespace kv
