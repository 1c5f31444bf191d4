#include "gui/tree/VerdictMarks.h"

#include "gui/tree/ReportTree.h"
#include "present/Summary.h"
#include "render/Presenter.h"
#include "settings/Settings.h"

#include <QBrush>

namespace kv {

namespace {

const QColor FAILED_COLOUR(Qt::red);

} // namespace

VerdictMarks::VerdictMarks(const Settings& settings) : m_settings(settings) {}

QVariant VerdictMarks::mark(const TreeNode& node, int role) const
{
    if (role != Qt::ForegroundRole && role != Qt::ToolTipRole)
        return {};
    if (node.isFileNode())
        return role == Qt::ToolTipRole ? fileToolTip(node) : QVariant();
    return reportMark(node, role);
}

QVariant VerdictMarks::reportMark(const TreeNode& node, int role) const
{
    const Evaluation evaluation = m_settings.evaluation();
    // Painting asks for every node shown: the verdict alone, the whole row only for a tooltip.
    if (reportVerdictOf(node.record(), evaluation) != ReportVerdict::NotMatched)
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(FAILED_COLOUR);
    const InterfaceTexts texts = interfaceTexts(m_settings.language());
    const SummaryRow row = summaryRowOf({}, {}, node.record(), evaluation);
    return QString::fromStdString(failureToolTip(row, evaluation.standard->name, texts.dataText,
                                                 texts.summary, systemDecimalSeparator()));
}

QVariant VerdictMarks::fileToolTip(const TreeNode& node) const
{
    const Evaluation evaluation = m_settings.evaluation();
    SummaryCounts counts;
    for (int i = 0; i < node.childCount(); ++i)
        counts.add(reportVerdictOf(node.childNode(i)->record(), evaluation));
    const SummaryPhrases phrases = interfaceTexts(m_settings.language()).summary;
    QString tip = node.ownToolTip();
    if (!tip.isEmpty())
        tip += QLatin1Char('\n');
    return tip + QString::fromStdString(reportsCount(counts.reports(), phrases)) + QLatin1Char('\n') +
           QString::fromStdString(countsLine(counts, phrases));
}

} // namespace kv
