/*
 * Answers the tree's questions for a node's text colour and tooltip by judging the reports on the
 * spot, and finds the next failing report from the selected node. mark() sorts out the role and
 * the kind of node, then passes on to the report's or the file's part. No verdict is stored, so a
 * changed setting counts from the next call on.
 */
#include "gui/tree/VerdictMarks.h"

#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "present/Summary.h"
#include "render/Presenter.h"
#include "render/VerdictColours.h"
#include "settings/Settings.h"
#include "texts/UserLocale.h"

#include <QBrush>

namespace kv {

namespace {

const QColor FAILED_COLOUR(Qt::red);

} // namespace

VerdictMarks::VerdictMarks(const Settings& settings) : m_settings(settings) {}

QVariant VerdictMarks::mark(const DocumentNode& node, int role, const QString& fileWords) const
{
    // Past this test a node has a file, and one that is not the file itself is taken to have an
    // entry, which is dereferenced below without another check.
    if ((role != Qt::ForegroundRole && role != Qt::ToolTipRole) || !node.file)
        return {};
    if (node.isFile())
        return role == Qt::ToolTipRole ? fileToolTip(*node.file, fileWords) : QVariant();
    return reportMark(node.file->entry(*node.entry), role);
}

QVariant VerdictMarks::reportMark(const ReportEntry& entry, int role) const
{
    const Evaluation evaluation = m_settings.evaluation();
    // Painting asks for every node shown: the verdict alone, the whole row only for a tooltip.
    if (role == Qt::ForegroundRole) {
        const ReportVerdict verdict = reportVerdictOf(entry.record, evaluation);
        if (verdict == ReportVerdict::MatchedByTesterRule)
            return QBrush(TESTER_RULE_COLOUR);
        // An invalid value leaves the view its normal text colour.
        return verdict == ReportVerdict::NotMatched ? QVariant(QBrush(FAILED_COLOUR)) : QVariant();
    }
    const InterfaceTexts texts = interfaceTexts(m_settings.language());
    const SummaryRow row = summaryRowOf({}, {}, entry.record, evaluation);
    const std::string tip = verdictToolTip(row, evaluation.standard->name, texts.dataText, texts.summary,
                                           systemDecimalSeparator());
    return tip.empty() ? QVariant() : QVariant(QString::fromStdString(tip));
}

QVariant VerdictMarks::fileToolTip(const DocumentFile& file, const QString& fileWords) const
{
    const Evaluation evaluation = m_settings.evaluation();
    // Judges every entry of the file anew at each call, so the cost grows with the file; it is
    // reached for tooltips, not for painting.
    SummaryCounts counts;
    for (const ReportEntry& entry : file.entries())
        counts.add(reportVerdictOf(entry.record, evaluation));
    const SummaryPhrases phrases = interfaceTexts(m_settings.language()).summary;
    QString tip = fileWords;
    if (!tip.isEmpty())
        tip += QLatin1Char('\n');
    return tip + QString::fromStdString(reportsCount(counts.reports(), phrases)) + QLatin1Char('\n') +
           QString::fromStdString(countsLine(counts, phrases));
}

DocumentNode nextFailingReport(const ReportTree& tree, bool forward, const Evaluation& evaluation)
{
    // An entry that could not be read fails as much as a cable that did not match.
    return tree.nextReport(tree.selectedNode(), forward, [&evaluation](const DocumentNode& n) {
        const ReportEntry& entry = n.file->entry(*n.entry);
        // The missing record is tested first, so an unreadable entry counts as failing without
        // being judged. The selected node is where the search starts from.
        return standsForReport(n) && (!entry.record || !isMatched(reportVerdictOf(entry.record, evaluation)));
    });
}

} // namespace kv
