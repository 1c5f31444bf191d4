#include "gui/MainMenu.h"

#include "gui/common/MarkedMenu.h"
#include "gui/common/Mnemonics.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace kv {

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

QMenu* menu(QWidget* parent, const char* name, const QString& caption)
{
    auto* menu = new MarkedMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

MainMenu::MainMenu(QMainWindow& window) : QObject(&window)
{
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    m_file = menu(&window, "menuFile", QStringLiteral("File"));
    m_getReport =
        item(m_file, "actionGetReport", QStringLiteral("Get report"), QKeySequence(Qt::CTRL | Qt::Key_G));
    m_open = item(m_file, "actionOpen", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m_addFiles = item(m_file, "actionAddFiles", QStringLiteral("Add files…"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    m_save = item(m_file, "actionSave", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_file->addSeparator();
    m_newJob = item(m_file, "actionNewJob", QStringLiteral("New job"));
    m_openJob = item(m_file, "actionOpenJob", QStringLiteral("Open job…"));
    m_saveJob = item(m_file, "actionSaveJob", QStringLiteral("Save job"));
    m_jobDetails = item(m_file, "actionJobDetails", QStringLiteral("Job details…"));
    m_planLabels = item(m_file, "actionPlanLabels", QStringLiteral("Plan labels…"));
    m_file->addSeparator();
    m_exportSummary = item(m_file, "actionExportSummary", QStringLiteral("Export summary…"));
    m_exportCertificate = item(m_file, "actionExportCertificate", QStringLiteral("Export certificate…"));
    m_print = item(m_file, "actionPrint", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m_exit = item(m_file, "actionExit", QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape));
    m_exit->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Q)});

    m_edit = menu(&window, "menuEdit", QStringLiteral("Edit"));
    m_undo = item(m_edit, "actionUndo", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = item(m_edit, "actionRedo", QStringLiteral("Redo"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_edit->addSeparator();
    // Standards 2, 3 and 6 show a tick, the others a radio dot.
    static constexpr bool radio[STANDARD_COUNT] = {true, true, false, false, true, true, false, true};
    for (int i = 0; i < STANDARD_COUNT; ++i) {
        const QByteArray name = "actionStandard" + QByteArray::number(i);
        QAction* action = item(m_edit, name.constData(), QString::fromUtf8(standardAt(i).menuCaption));
        action->setCheckable(true);
        if (radio[i])
            MarkedMenu::setRadio(action);
        m_standards[std::size_t(i)] = action;
        connect(action, &QAction::triggered, this, [this, i] { emit standardChosen(i); });
    }
    m_edit->addSeparator();
    m_fourPairs = item(m_edit, "actionFourPairs", QStringLiteral("4-pair cable"));
    m_twoPairs = item(m_edit, "actionTwoPairs", QStringLiteral("2-pair cable"));
    MarkedMenu::setRadio(m_fourPairs);
    MarkedMenu::setRadio(m_twoPairs);
    m_edit->addSeparator();
    m_strictRule = item(m_edit, "actionStrictRule", QStringLiteral("Strict rule"));
    m_strictRule->setCheckable(true);
    m_edit->addSeparator();
    m_options = item(m_edit, "actionOptions", QStringLiteral("Options"));

    m_view = menu(&window, "menuView", QStringLiteral("View"));
    m_language = menu(m_view, "menuLanguage", QStringLiteral("Language"));
    m_view->addMenu(m_language);
    m_english = item(m_language, "actionEnglish", QStringLiteral("English"));
    m_russian = item(m_language, "actionRussian", QStringLiteral("Russian"));
    for (QAction* language : {m_english, m_russian}) {
        language->setCheckable(true);
        MarkedMenu::setRadio(language);
    }
    m_detailedPlots = item(m_view, "actionDetailedPlots", QStringLiteral("Detailed plots"));
    m_detailedPlots->setCheckable(true);
    m_expandAll =
        item(m_view, "actionExpandAll", QStringLiteral("Expand All"), QKeySequence(Qt::CTRL | Qt::Key_E));
    m_collapseAll =
        item(m_view, "actionCollapseAll", QStringLiteral("Collapse All"), QKeySequence(Qt::CTRL | Qt::Key_D));
    // Label and Test time act on a report of the tree: its pop-up menu offers them.
    m_editLabel = new QAction(QStringLiteral("Label"), this);
    m_editLabel->setObjectName(QStringLiteral("actionEditLabel"));
    m_editLabel->setShortcut(QKeySequence(Qt::Key_F2));
    m_testTime = new QAction(QStringLiteral("Test time…"), this);
    m_testTime->setObjectName(QStringLiteral("actionTestTime"));
    m_filterTree =
        item(m_view, "actionFilterTree", QStringLiteral("Filter tree"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m_view->addSeparator();
    m_nextFailing =
        item(m_view, "actionNextFailing", QStringLiteral("Next failing"), QKeySequence(Qt::Key_F8));
    m_previousFailing = item(m_view, "actionPreviousFailing", QStringLiteral("Previous failing"),
                             QKeySequence(Qt::SHIFT | Qt::Key_F8));

    m_help = menu(&window, "menuHelp", QStringLiteral("Help"));
    m_manual = item(m_help, "actionManual", QStringLiteral("Manual"), QKeySequence(Qt::Key_F1));
    m_about = item(m_help, "actionAbout", QStringLiteral("About"), QKeySequence(Qt::CTRL | Qt::Key_H));

    for (QMenu* m : {m_file, m_edit, m_view, m_help})
        bar->addMenu(m);
    // The shortcuts work wherever the focus is in the window, the menus closed.
    for (QAction* action : {m_getReport, m_open, m_addFiles, m_save, m_print, m_exit, m_undo, m_redo,
                            m_expandAll, m_collapseAll, m_nextFailing, m_previousFailing, m_manual, m_about})
        window.addAction(action);

    connect(m_getReport, &QAction::triggered, this, &MainMenu::getReportChosen);
    connect(m_open, &QAction::triggered, this, &MainMenu::openChosen);
    connect(m_addFiles, &QAction::triggered, this, &MainMenu::addFilesChosen);
    connect(m_save, &QAction::triggered, this, &MainMenu::saveChosen);
    connect(m_exportSummary, &QAction::triggered, this, &MainMenu::exportSummaryChosen);
    connect(m_exportCertificate, &QAction::triggered, this, &MainMenu::exportCertificateChosen);
    connect(m_print, &QAction::triggered, this, &MainMenu::printChosen);
    connect(m_exit, &QAction::triggered, this, &MainMenu::exitChosen);
    connect(m_undo, &QAction::triggered, this, &MainMenu::undoChosen);
    connect(m_redo, &QAction::triggered, this, &MainMenu::redoChosen);
    connect(m_fourPairs, &QAction::triggered, this, [this] { emit pairsChosen(true); });
    // The mark follows the setting, which the window sets: the action itself only asks.
    connect(m_detailedPlots, &QAction::triggered, this,
            [this] { emit detailedPlotsChosen(!m_detailedShown); });
    connect(m_twoPairs, &QAction::triggered, this, [this] { emit pairsChosen(false); });
    connect(m_strictRule, &QAction::triggered, this, [this] { emit strictRuleChosen(!m_strictShown); });
    connect(m_options, &QAction::triggered, this, &MainMenu::optionsChosen);
    // The marks follow the setting, which the window sets: the actions themselves only ask.
    connect(m_english, &QAction::triggered, this, [this] { emit languageChosen(Language::English); });
    connect(m_russian, &QAction::triggered, this, [this] { emit languageChosen(Language::Russian); });
    connect(m_expandAll, &QAction::triggered, this, &MainMenu::expandAllChosen);
    connect(m_collapseAll, &QAction::triggered, this, &MainMenu::collapseAllChosen);
    connect(m_nextFailing, &QAction::triggered, this, [this] { emit failingChosen(true); });
    connect(m_previousFailing, &QAction::triggered, this, [this] { emit failingChosen(false); });
    connect(m_manual, &QAction::triggered, this, &MainMenu::manualChosen);
    connect(m_about, &QAction::triggered, this, &MainMenu::aboutChosen);
    connect(m_newJob, &QAction::triggered, this, &MainMenu::newJobChosen);
    connect(m_openJob, &QAction::triggered, this, &MainMenu::openJobChosen);
    connect(m_saveJob, &QAction::triggered, this, &MainMenu::saveJobChosen);
    connect(m_jobDetails, &QAction::triggered, this, &MainMenu::jobDetailsChosen);
    connect(m_planLabels, &QAction::triggered, this, &MainMenu::planLabelsChosen);
    connect(m_editLabel, &QAction::triggered, this, &MainMenu::editLabelChosen);
    connect(m_testTime, &QAction::triggered, this, &MainMenu::testTimeChosen);
    connect(m_filterTree, &QAction::triggered, this, &MainMenu::filterTreeChosen);
    for (QAction* action : {m_editLabel, m_filterTree})
        window.addAction(action);
    enableJobItems(false);
}

void MainMenu::retranslate(Language language)
{
    const std::pair<QAction*, const char*> items[] = {
        {m_file->menuAction(), "MENU_FILE"},
        {m_edit->menuAction(), "MENU_EDIT"},
        {m_view->menuAction(), "MENU_VIEW"},
        {m_help->menuAction(), "MENU_HELP"},
        {m_getReport, "MENU_GETREPORT"},
        {m_open, "MENU_OPEN"},
        {m_save, "MENU_SAVE"},
        {m_exportSummary, "MENU_EXPORTSUMMARY"},
        {m_exportCertificate, "MENU_EXPORTCERTIFICATE"},
        {m_detailedPlots, "MENU_DETAILEDPLOTS"},
        {m_print, "MENU_PRINT"},
        {m_exit, "MENU_EXIT"},
        {m_fourPairs, "MENU_4PAIR"},
        {m_twoPairs, "MENU_2PAIR"},
        {m_strictRule, "MENU_STRICTRULE"},
        {m_options, "MENU_OPTIONS"},
        {m_expandAll, "MENU_EXPANDALL"},
        {m_collapseAll, "MENU_COLLAPSEALL"},
        {m_language->menuAction(), "MENU_LANGUAGE"},
        {m_english, "MENU_ENGLISH"},
        {m_russian, "MENU_RUSSIAN"},
        {m_manual, "MENU_MANUAL"},
        {m_addFiles, "MENU_ADDFILES"},
        {m_nextFailing, "MENU_NEXTFAILING"},
        {m_previousFailing, "MENU_PREVIOUSFAILING"},
        {m_about, "MENU_ABOUT"},
        {m_newJob, "MENU_NEWJOB"},
        {m_openJob, "MENU_OPENJOB"},
        {m_saveJob, "MENU_SAVEJOB"},
        {m_jobDetails, "MENU_JOBDETAILS"},
        {m_planLabels, "MENU_PLANLABELS"},
        {m_editLabel, "MENU_EDITLABEL"},
        {m_testTime, "MENU_TESTTIME"},
        {m_filterTree, "MENU_FILTERTREE"},
    };
    for (const auto& [action, key] : items)
        action->setText(loadText(key, language));
    markLanguage(language);
}

void MainMenu::showHistory(const QString& undoText, bool canUndo, const QString& redoText, bool canRedo)
{
    m_undo->setText(undoText);
    m_undo->setEnabled(canUndo);
    m_redo->setText(redoText);
    m_redo->setEnabled(canRedo);
    assignMnemonics(*m_edit); // the new captions' letters
}

void MainMenu::markStandard(int index)
{
    for (int i = 0; i < STANDARD_COUNT; ++i)
        m_standards[std::size_t(i)]->setChecked(i == index);
}

void MainMenu::markDetailedPlots(bool detailed)
{
    m_detailedShown = detailed;
    m_detailedPlots->setChecked(detailed);
}

void MainMenu::markLanguage(Language language)
{
    m_english->setChecked(language == Language::English);
    m_russian->setChecked(language == Language::Russian);
}

void MainMenu::markStrictRule(bool strict)
{
    m_strictShown = strict;
    m_strictRule->setChecked(strict);
}

void MainMenu::enableJobItems(bool jobOpen)
{
    for (QAction* action : {m_saveJob, m_jobDetails, m_planLabels, m_editLabel, m_testTime})
        action->setEnabled(jobOpen);
}

void MainMenu::markPairs(bool fourPairs)
{
    m_fourPairs->setChecked(fourPairs);
    m_twoPairs->setChecked(!fourPairs);
}

} // namespace kv
