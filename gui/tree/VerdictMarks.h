#pragma once
// The report tree's marks of the cable verdicts: a report that did not match the standard in red,
// with a tooltip naming what failed; a file's counts in its tooltip. Always judged with the current
// standard and pair count, in the current language.

#include <QVariant>

namespace kv {

class Settings;
class TreeNode;

class VerdictMarks
{
public:
    // Judges with, and speaks the language of, `settings` as they are at each call.
    explicit VerdictMarks(const Settings& settings);

    // For a report node that did not match: red (Qt::ForegroundRole) and what failed
    // (Qt::ToolTipRole). For a file node (or a node without a record): its own tooltip, if any, then
    // "701 reports" and the line of counts. Invalid for every other node and role.
    QVariant mark(const TreeNode& node, int role) const;

private:
    QVariant reportMark(const TreeNode& node, int role) const;
    QVariant fileToolTip(const TreeNode& node) const;

    const Settings& m_settings;
};

} // namespace kv
