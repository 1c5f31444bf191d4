#pragma once
// The pages as they show the selected node: its reports judged once for each selection, each page
// drawn when it is shown and again when the pages' size changes.

#include "document/Document.h"
#include "render/GraphPictures.h"

#include <QStringList>

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

class QTabWidget;

namespace kv {

class Presenter;
class ReportPreviewPage;
class ReportTree;
class SelectionPage;
class Session;
class Settings;

class SelectedNodePages
{
public:
    // The pages of `tabs` (in `pages`, in the order of their tabs, `summary` and `report` among them)
    // showing the node selected in `tree`, judged by `session` with its evaluation, with the labels of
    // its job, in the language and with the plots of `settings`.
    SelectedNodePages(QTabWidget& tabs, std::vector<SelectionPage*> pages, const SelectionPage& summary,
                      ReportPreviewPage& report, const ReportTree& tree, Session& session,
                      const Settings& settings);

    // Takes the node selected now: the pages hidden let go of the one before, whose nodes may go.
    void takeSelection();
    // Draws the page shown for the node taken unless it shows it already.
    void showPage();
    // The pages' size changed: those drawn at their size are drawn again, the one shown at once.
    void fitPictures();
    // The node's data text for the printed report, made once for each selection.
    const QStringList& reportLines();
    // The window is closing: nothing is shown any more.
    void close() { m_closed = true; }

private:
    QTabWidget& m_tabs;
    std::vector<SelectionPage*> m_pages;
    const SelectionPage& m_summary;
    ReportPreviewPage& m_report;
    const ReportTree& m_tree;
    Session& m_session;
    const Settings& m_settings;
    bool m_closed = false;
    // The pages beside the pictures': the data text, the printed report and the summary.
    static constexpr std::array<const char*, 3> TEXT_PAGES = {"Data", "Report", "Summary"};
    // The node as shown, and which pages (by index) show it already.
    std::shared_ptr<const Presenter> m_shown;
    std::bitset<PICTURE_KINDS.size() + TEXT_PAGES.size()> m_drawn;
    std::optional<QStringList> m_reportLines;
};

} // namespace kv
