#include "gui/SelectedNodePages.h"

#include "base/HomeFolder.h"
#include "gui/pages/ReportPreviewPage.h"
#include "gui/pages/SelectionPage.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "render/Presenter.h"
#include "session/Session.h"
#include "settings/Settings.h"
#include "texts/UserLocale.h"

#include <QFile>
#include <QTabWidget>

#include <utility>

namespace kv {

SelectedNodePages::SelectedNodePages(QTabWidget& tabs, std::vector<SelectionPage*> pages,
                                     const SelectionPage& summary, ReportPreviewPage& report,
                                     const ReportTree& tree, Session& session, const Settings& settings)
    : m_tabs(tabs), m_pages(std::move(pages)), m_summary(summary), m_report(report), m_tree(tree),
      m_session(session), m_settings(settings)
{
}

void SelectedNodePages::takeSelection()
{
    if (m_closed)
        return;
    const DocumentNode node = m_tree.selectedNode();
    const Evaluation evaluation = m_session.evaluation().get();
    // The presenter reads the tree's nodes when asked: what the hidden pages hold of a node shown
    // before, perhaps removed since, goes; the page shown is drawn anew.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (int(i) != m_tabs.currentIndex())
            m_pages[i]->forgetSelection();
    // Records judged with this evaluation before, by the reader or an earlier showing, are not
    // judged again; showing them only reads. A job's labels, test times and retests as they stand now.
    m_session.judge(node);
    m_shown = std::make_shared<const Presenter>(
        shownReports(m_session.document(), node, m_session.job().labels()), evaluation,
        interfaceTexts(m_settings.language()), systemDecimalSeparator());
    m_drawn.reset();
    m_reportLines.reset();
    // A PDF printed from the report is offered under the shown file's name, in the Open folder.
    m_report.setPdfFileName(
        QFile::decodeName(QByteArray::fromStdString(expandHomeFolder(m_settings.lastOpenPath()))),
        node.file ? shownName(*node.file) : QString());
}

void SelectedNodePages::showPage()
{
    const int index = m_tabs.currentIndex();
    if (m_closed || !m_shown || index < 0 || m_drawn[std::size_t(index)])
        return;
    m_drawn.set(std::size_t(index));
    const DocumentNode node = m_tree.selectedNode();
    ShownSelection selection{m_shown,
                             node.file != nullptr,
                             std::nullopt,
                             [node] { return shownNodes(node); },
                             [this]() -> const QStringList& { return reportLines(); },
                             m_session.job().isOpen(),
                             {}};
    if (m_settings.detailedPlots())
        selection.detailedPlots = detailedPlotTexts(m_settings.language());
    // The planned labels not tested follow a file's reports in the summary.
    if (selection.jobOpen && node.isFile() && m_pages[std::size_t(index)] == &m_summary)
        selection.notTestedLabels = m_session.job().notTestedLabels();
    m_pages[std::size_t(index)]->showSelection(selection);
}

void SelectedNodePages::fitPictures()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->drawnToSize())
            m_drawn.reset(i);
    showPage();
}

const QStringList& SelectedNodePages::reportLines()
{
    if (!m_reportLines)
        m_reportLines = m_shown->dataTextLines();
    return *m_reportLines;
}

} // namespace kv
