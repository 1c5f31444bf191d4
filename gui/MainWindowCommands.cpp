// The main window's commands: the one table its menu is built from, each item with its name,
// shortcuts, caption and the part of the window that does what it says.

#include "gui/AboutDialog.h"
#include "gui/MainMenu.h"
#include "gui/MainWindow.h"
#include "gui/ManualWindow.h"
#include "gui/SelectedNodePages.h"
#include "gui/common/Dialogs.h"
#include "gui/exports/CertificateExport.h"
#include "gui/files/FileOpening.h"
#include "gui/files/Saving.h"
#include "gui/job/JobCommands.h"
#include "gui/job/LabelEditing.h"
#include "gui/job/OpenInPlace.h"
#include "gui/pages/ReportPreviewPage.h"
#include "gui/tester/TesterLink.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreePanel.h"
#include "model/Standards.h"
#include "session/Session.h"
#include "settings/Settings.h"

namespace kv {

// Each lambda captures only this, so the member pointers are read when a command runs, not when
// the table is built, and the window has to outlive whatever holds the commands. Exit goes through
// QWidget::close(), which sends a close event that can still be refused.
std::vector<MenuCommand> MainWindow::fileCommands()
{
    using enum MenuPlace;
    // The fields are positional: menu, object name, shortcuts, caption key, action, then flags and
    // a fixed caption where an entry needs them. The shortcut list may be empty or hold several
    // keys, as for Exit.
    return {
        {FileMenu,
         "actionGetReport",
         {QKeySequence(Qt::CTRL | Qt::Key_G)},
         "MENU_GETREPORT",
         [this] { m_testerLink->getReport(); }},
        {FileMenu,
         "actionOpen",
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         "MENU_OPEN",
         [this] { m_openInPlace->openChosen(); }},
        // Adding loses nothing: no question about unsaved changes.
        {FileMenu,
         "actionAddFiles",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
         "MENU_ADDFILES",
         [this] { m_opening->addChosen(); }},
        {FileMenu,
         "actionSave",
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         "MENU_SAVE",
         [this] { m_saving->save(); }},
        {FileMenu,
         "actionNewJob",
         {},
         "MENU_NEWJOB",
         [this] {
             // startNew() runs only after settleUnsaved() has returned true; on false the command
             // ends here and no new job is started.
             if (m_jobCommands->settleUnsaved())
                 m_jobCommands->startNew();
         },
         ITEM_SEPARATED},
        {FileMenu, "actionOpenJob", {}, "MENU_OPENJOB", [this] { m_openInPlace->openJobChosen(); }},
        {FileMenu, "actionSaveJob", {}, "MENU_SAVEJOB", [this] { m_jobCommands->save(); }, ITEM_JOB},
        {FileMenu,
         "actionJobDetails",
         {},
         "MENU_JOBDETAILS",
         [this] { m_jobCommands->editDetails(); },
         ITEM_JOB},
        {FileMenu,
         "actionPlanLabels",
         {},
         "MENU_PLANLABELS",
         [this] { m_labelEditing->planLabels(); },
         ITEM_JOB},
        {FileMenu,
         "actionExportSummary",
         {},
         "MENU_EXPORTSUMMARY",
         [this] { m_saving->exportSummary(); },
         ITEM_SEPARATED},
        {FileMenu,
         "actionExportCertificate",
         {},
         "MENU_EXPORTCERTIFICATE",
         [this] { m_certificateExport->start(); }},
        {FileMenu,
         "actionPrint",
         {QKeySequence(Qt::CTRL | Qt::Key_P)},
         "MENU_PRINT",
         [this] {
             // The page prints the lines it was last given, so the current ones are handed over
             // first; in the other order the printout could show an earlier selection.
             m_reportPage->setLines(m_selectedPages->reportLines());
             m_reportPage->print(m_dialogs);
         }},
        {FileMenu,
         "actionExit",
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Q)},
         "MENU_EXIT",
         [this] { close(); }},
    };
}

std::vector<MenuCommand> MainWindow::editCommands()
{
    using enum MenuPlace;
    // Undo and redo pass no caption key but a fixed text as the seventh value; the 0 before it
    // means no flags and is there because the fields are positional.
    std::vector<MenuCommand> commands = {
        {EditMenu,
         "actionUndo",
         {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         nullptr,
         [this] { m_session->history().undo(); },
         0,
         QStringLiteral("Undo")},
        {EditMenu,
         "actionRedo",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         nullptr,
         [this] { m_session->history().redo(); },
         0,
         QStringLiteral("Redo")},
    };
    // Each standard keeps its own caption in every language; 2, 3 and 6 show a tick, the others a
    // radio dot.
    static constexpr bool radio[STANDARD_COUNT] = {true, true, false, false, true, true, false, true};
    // For i = 0 this gives actionStandard0 with the checkable, radio and separator flags; for i =
    // 2, radio[2] is false, so actionStandard2 is only checkable. The lambda takes i by value, as
    // a reference to the loop variable would dangle once the loop ends. If STANDARD_COUNT grows,
    // radio still compiles with false for the values not written, which means a tick.
    for (int i = 0; i < STANDARD_COUNT; ++i)
        commands.push_back({EditMenu,
                            "actionStandard" + QByteArray::number(i),
                            {},
                            nullptr,
                            [this, i] { chooseStandard(i); },
                            ITEM_CHECKABLE | (radio[i] ? ITEM_RADIO : 0u) | (i == 0 ? ITEM_SEPARATED : 0u),
                            QString::fromUtf8(standardAt(i).menuCaption)});
    // Both pair items share choosePairs(), with true for four pairs and false for two. The strict
    // rule item reads its setting at the moment of the click and asks for the opposite: with
    // strictRule() true it passes false.
    commands.insert(
        commands.end(),
        {
            {EditMenu,
             "actionFourPairs",
             {},
             "MENU_4PAIR",
             [this] { choosePairs(true); },
             ITEM_RADIO | ITEM_SEPARATED},
            {EditMenu, "actionTwoPairs", {}, "MENU_2PAIR", [this] { choosePairs(false); }, ITEM_RADIO},
            // The mark follows the setting, which the window sets: the item itself only asks.
            {EditMenu,
             "actionStrictRule",
             {},
             "MENU_STRICTRULE",
             [this] { chooseStrictRule(!m_settings->strictRule()); },
             ITEM_CHECKABLE | ITEM_SEPARATED},
            {EditMenu,
             "actionOptions",
             {},
             "MENU_OPTIONS",
             [this] { m_testerLink->editAddress(); },
             ITEM_SEPARATED},
        });
    // Undo and redo are at 0 and 1, standard i at 2 + i, and the last four entries follow from 2 +
    // STANDARD_COUNT.
    return commands;
}

// The place in each entry, not this function, decides where it appears: the list covers the
// language menu, the view menu and the pop-up menu of a node. Detailed plots passes the opposite
// of the setting as read at the click.
std::vector<MenuCommand> MainWindow::viewCommands()
{
    using enum MenuPlace;
    // The marks follow the settings, which the window sets: the items themselves only ask.
    return {
        {LanguageMenu,
         "actionEnglish",
         {},
         "MENU_ENGLISH",
         [this] { chooseLanguage(Language::English); },
         ITEM_RADIO},
        {LanguageMenu,
         "actionRussian",
         {},
         "MENU_RUSSIAN",
         [this] { chooseLanguage(Language::Russian); },
         ITEM_RADIO},
        {ViewMenu,
         "actionDetailedPlots",
         {},
         "MENU_DETAILEDPLOTS",
         [this] { chooseDetailedPlots(!m_settings->detailedPlots()); },
         ITEM_CHECKABLE},
        {ViewMenu,
         "actionExpandAll",
         {QKeySequence(Qt::CTRL | Qt::Key_E)},
         "MENU_EXPANDALL",
         [this] { m_tree->expandFiles(true); }},
        {ViewMenu,
         "actionCollapseAll",
         {QKeySequence(Qt::CTRL | Qt::Key_D)},
         "MENU_COLLAPSEALL",
         [this] { m_tree->expandFiles(false); }},
        {ViewMenu,
         "actionFilterTree",
         {QKeySequence(Qt::CTRL | Qt::Key_F)},
         "MENU_FILTERTREE",
         [this] { m_treePanel->focusFilter(); }},
        {ViewMenu,
         "actionNextFailing",
         {QKeySequence(Qt::Key_F8)},
         "MENU_NEXTFAILING",
         [this] { showFailing(true); },
         ITEM_SEPARATED},
        {ViewMenu,
         "actionPreviousFailing",
         {QKeySequence(Qt::SHIFT | Qt::Key_F8)},
         "MENU_PREVIOUSFAILING",
         [this] { showFailing(false); }},
        // Label and Test time act on a report of the tree: its pop-up menu offers them.
        {NodePopup,
         "actionEditLabel",
         {QKeySequence(Qt::Key_F2)},
         "MENU_EDITLABEL",
         [this] { m_labelEditing->editLabel(); },
         ITEM_JOB},
        {NodePopup,
         "actionTestTime",
         {},
         "MENU_TESTTIME",
         [this] { m_labelEditing->editTestTime(); },
         ITEM_JOB},
    };
}

std::vector<MenuCommand> MainWindow::helpCommands()
{
    using enum MenuPlace;
    // The manual gets the language set at the moment of the call, so F1 after a language change
    // shows the other page. m_about is dereferenced only when its command runs, so the dialog must
    // exist by then.
    return {
        {HelpMenu,
         "actionManual",
         {QKeySequence(Qt::Key_F1)},
         "MENU_MANUAL",
         [this] { m_manual->showIn(m_settings->language()); }},
        {HelpMenu,
         "actionAbout",
         {QKeySequence(Qt::CTRL | Qt::Key_H)},
         "MENU_ABOUT",
         [this] { m_dialogs.exec(*m_about); }},
    };
}

// Joins the lists in the order file, edit, view, help and keeps the order inside each, so entries
// of one menu stay in the sequence written above.
std::vector<MenuCommand> MainWindow::menuCommands()
{
    std::vector<MenuCommand> commands = fileCommands();
    // Elements of a braced list are const, so each is taken by value: the move iterators can then
    // empty that copy, while through a const reference they would copy every entry again.
    for (std::vector<MenuCommand> more : {editCommands(), viewCommands(), helpCommands()})
        commands.insert(commands.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    return commands;
}

} // namespace kv
