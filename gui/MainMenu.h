#pragma once
// The main window's menu bar: File, Edit, View and Help with their items and shortcuts, in the
// interface language, and the marks of the chosen standard and pair count. The menu only says what
// the user chose; the window decides what follows.

#include "model/Standards.h"
#include "texts/TextTables.h"

#include <QObject>

#include <array>

class QAction;
class QMainWindow;
class QMenu;

namespace kv {

class MainMenu : public QObject
{
    Q_OBJECT
public:
    // Fills the menu bar of `window`: the menus "menuFile", "menuEdit", "menuView" (with the submenu
    // "menuLanguage") and "menuHelp", and the items "actionGetReport", "actionOpen", "actionSave",
    // "actionExportSummary", "actionExportCertificate", "actionPrint", "actionExit" (Esc and Ctrl+Q),
    // "actionUndo" (Ctrl+Z), "actionRedo" (Ctrl+Shift+Z and Ctrl+Y), "actionStandard0" to
    // "actionStandard7", "actionFourPairs", "actionTwoPairs", "actionStrictRule", "actionOptions",
    // "actionEnglish", "actionRussian", "actionDetailedPlots", "actionExpandAll", "actionCollapseAll",
    // "actionNextFailing" (F8), "actionPreviousFailing" (Shift+F8), "actionManual" (F1), "actionAbout",
    // "actionAddFiles" (Ctrl+Shift+O, after Open), and the job's items after Save: "actionNewJob",
    // "actionOpenJob", "actionSaveJob", "actionJobDetails", "actionPlanLabels"; in View "actionFilterTree"
    // (Ctrl+F); and, for the tree's pop-up menu, "actionEditLabel" (F2) and "actionTestTime". The items'
    // shortcuts work wherever the focus is.
    explicit MainMenu(QMainWindow& window);

    // Every caption that follows the language, in `language`, and the mark of that language; the
    // standards keep theirs, and Undo and Redo take what showHistory gives.
    void retranslate(Language language);
    // The captions of Undo and Redo, each enabled only when there is something to undo or redo.
    void showHistory(const QString& undoText, bool canUndo, const QString& redoText, bool canRedo);
    // Checks the item of standard `index` and unchecks the others.
    void markStandard(int index);
    // Checks the 4-pair or the 2-pair item and unchecks the other.
    void markPairs(bool fourPairs);
    // Ticks "Detailed plots" when the picture pages show them.
    void markDetailedPlots(bool detailed);
    // Marks the item of the interface language and unmarks the other.
    void markLanguage(Language language);
    // Ticks "Strict rule" when it decides the verdicts.
    void markStrictRule(bool strict);
    // Enables the items that act on an open job, or disables them with no job open.
    void enableJobItems(bool jobOpen);
    // The items the tree's pop-up menu offers: Label and Test time.
    std::array<QAction*, 2> nodeMenuItems() const { return {m_editLabel, m_testTime}; }

signals:
    // The user chose the item of the same name.
    void getReportChosen();
    void openChosen();
    void saveChosen();
    void exportSummaryChosen();
    void exportCertificateChosen();
    void printChosen();
    void exitChosen();
    void undoChosen();
    void redoChosen();
    void standardChosen(int index);
    void pairsChosen(bool fourPairs);
    void detailedPlotsChosen(bool detailed);
    void strictRuleChosen(bool strict);
    void optionsChosen();
    void languageChosen(Language language);
    void expandAllChosen();
    void collapseAllChosen();
    void manualChosen();
    void addFilesChosen();
    // Next failing (`forward`) or Previous failing.
    void failingChosen(bool forward);
    void aboutChosen();
    void newJobChosen();
    void openJobChosen();
    void saveJobChosen();
    void jobDetailsChosen();
    void planLabelsChosen();
    void editLabelChosen();
    void testTimeChosen();
    void filterTreeChosen();

private:
    QMenu* m_file;
    QMenu* m_edit;
    QMenu* m_view;
    QMenu* m_language;
    QMenu* m_help;
    QAction* m_getReport;
    QAction* m_open;
    QAction* m_save;
    QAction* m_exportSummary;
    QAction* m_exportCertificate;
    QAction* m_detailedPlots;
    bool m_detailedShown = false;
    QAction* m_print;
    QAction* m_exit;
    QAction* m_undo;
    QAction* m_redo;
    std::array<QAction*, STANDARD_COUNT> m_standards{};
    QAction* m_fourPairs;
    QAction* m_twoPairs;
    QAction* m_strictRule;
    bool m_strictShown = false;
    QAction* m_options;
    QAction* m_english;
    QAction* m_russian;
    QAction* m_expandAll;
    QAction* m_collapseAll;
    QAction* m_manual;
    QAction* m_addFiles;
    QAction* m_nextFailing;
    QAction* m_previousFailing;
    QAction* m_about;
    QAction* m_newJob;
    QAction* m_openJob;
    QAction* m_saveJob;
    QAction* m_jobDetails;
    QAction* m_planLabels;
    QAction* m_editLabel;
    QAction* m_testTime;
    QAction* m_filterTree;
};

} // namespace kv
