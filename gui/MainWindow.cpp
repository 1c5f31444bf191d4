/*
 * Builds the main window and passes changes between its parts. The constructor makes the pages,
 * then the parts that work on them, then the connections, and last fills in marks, texts and the
 * first selection. A change of standard, pairs or rule is set on the session's evaluation and
 * comes back through takeEvaluation(), which updates settings, menu and tree. Selection changes
 * end in showSelection(), which does nothing once m_closed is set. Language and detailed plots are
 * not part of the evaluation and go straight to the settings.
 */
#include "gui/MainWindow.h"

#include "gui/AboutDialog.h"
#include "gui/EditCaptions.h"
#include "gui/MainMenu.h"
#include "gui/ManualWindow.h"
#include "gui/SelectedNodePages.h"
#include "gui/WindowPlacer.h"
#include "gui/common/Dialogs.h"
#include "gui/common/Mnemonics.h"
#include "gui/exports/CertificateExport.h"
#include "gui/files/FileOpening.h"
#include "gui/files/FileStatus.h"
#include "gui/files/Saving.h"
#include "gui/job/JobCommands.h"
#include "gui/job/LabelEditing.h"
#include "gui/job/OpenInPlace.h"
#include "gui/pages/DataPage.h"
#include "gui/pages/PicturePage.h"
#include "gui/pages/ReportPreviewPage.h"
#include "gui/pages/SummaryPage.h"
#include "gui/tester/TesterLink.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeEditing.h"
#include "gui/tree/TreePanel.h"
#include "gui/tree/VerdictMarks.h"
#include "session/Session.h"
#include "settings/Settings.h"
#include "texts/FailureText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// The window's designed client area below the menu bar, and the tree panel's width.
constexpr int CLIENT_WIDTH = 1153;
constexpr int CLIENT_HEIGHT = 616;
constexpr int TREE_PANEL_WIDTH = 157;

// The table keys of the pages' tabs, in their order: Data, the four pictures, Report, Summary.
constexpr const char* TAB_KEYS[] = {"STR_DATA",        "STR_WIRE_MAP", "STR_LENGTH", "STR_NEXT",
                                    "STR_ATTENUATION", "STR_REPORT",   "STR_SUMMARY"};

// A given folder is used as it is, so "conf" gives "conf/Kabview.ini". Otherwise pathFor()
// chooses; the slash is added because applicationDirPath() ends without one.
QString settingsPathFor(const QString& folder)
{
    return folder.isEmpty() ? SettingsFile::pathFor(QCoreApplication::applicationDirPath() + QLatin1Char('/'))
                            : QDir(folder).filePath(QStringLiteral("Kabview.ini"));
}

// The panel is made without a parent; the splitter it is added to becomes its owner. Zero margins
// let the content fill it to the edges.
QWidget* panel(const char* name, QWidget* content)
{
    auto* panel = new QWidget;
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return panel;
}

} // namespace

// The initialisers depend on each other: the path is needed to load the settings, and the loaded
// settings give the session its first evaluation. The members must stay declared in this order,
// since that is the order in which they are initialised.
MainWindow::MainWindow(Dialogs& dialogs, const WindowOptions& options, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_settingsPath(settingsPathFor(options.settingsFolder)),
      m_settings(std::make_unique<Settings>(SettingsFile(m_settingsPath).load())),
      m_session(std::make_unique<Session>(m_settings->evaluation()))
{
    setObjectName(QStringLiteral("mainWindow"));
    buildPages();
    // Needs buildPages() to have run, because it dereferences the tree, the tab widget and the two
    // pages made there.
    m_selectedPages = std::make_unique<SelectedNodePages>(*m_pages, m_pageList, *m_summaryPage, *m_reportPage,
                                                          *m_tree, *m_session, *m_settings);
    // The parts made below are still null pointers here, so a command may look them up only when
    // it is chosen, not while the table is built.
    m_menu = new MainMenu(*this, menuCommands());
    m_opening = new FileOpening(m_session->document(), *m_tree, *m_settings, m_dialogs, *m_statusBar, *this);
    m_saving = std::make_unique<Saving>(*m_session, *m_tree, *m_settings, m_dialogs, *this, *m_statusBar);
    // Undo and Redo follow the session's history, before the tree shows what a step did.
    m_session->history().addObserver(this);
    m_editing = new TreeEditing(*m_tree, m_session->history(), m_dialogs, *this);
    m_jobCommands = new JobCommands(*m_session, *m_opening, *m_settings, m_dialogs, *this);
    m_labelEditing = new LabelEditing(*m_session, *m_tree, *m_settings, m_dialogs, *m_statusBar, *this);
    m_openInPlace = new OpenInPlace(*m_session, *m_opening, *m_jobCommands, *m_saving, m_dialogs, *this);
    m_certificateExport =
        new CertificateExport(*m_session, *m_tree, *m_settings, m_dialogs, *m_statusBar, *this);
    // The About box, then the Options dialog, as the program has always made them.
    m_about = new AboutDialog(
        m_dialogs, [this] { return m_settings->language(); }, this);
    m_testerLink = new TesterLink(*m_settings, m_dialogs, *m_statusBar, options.testerPort, *this);
    m_testerLink->setFetchOptions(options.fetch);
    m_manual = new ManualWindow(this);
    connectParts();
    // The evaluation has one owner, the session; the window's parts follow it.
    m_session->evaluation().subscribe([this](const Evaluation& evaluation) { takeEvaluation(evaluation); });
    m_placer = new WindowPlacer(*this, *m_splitter);
    m_placer->place(m_settings->windowPlacement(), QSize(CLIENT_WIDTH, CLIENT_HEIGHT));

    m_menu->markStandard(m_settings->standardIndex());
    // Applied before the final showSelection(), because it sets the window title to the program
    // name, which the caption of a selected node then replaces.
    applyLanguage();
    m_menu->markPairs(m_settings->fourPairs());
    m_menu->markDetailedPlots(m_settings->detailedPlots());
    m_menu->markStrictRule(m_settings->strictRule());
    setAcceptDrops(true);
    showSelection();
}

// Takes the window apart in an order that Qt's own clean-up would not follow. Child widgets are
// normally deleted by the base class destructor, which runs after this class's members, among them
// the session and the settings, are already gone.
MainWindow::~MainWindow()
{
    // The tree and the pages go first, while the window is whole; their last signals show nothing.
    m_closed = true;
    m_selectedPages->close();
    // The edits go while the tree is whole, and the tree's editing lets go of the session before it.
    m_session->history().removeObserver(this);
    // The window has stopped observing by now, so emptying the history no longer reaches
    // showHistory() and the menu.
    m_session->history().clear();
    delete m_editing;
    // Deletes the tree panel and the pages with it, while the session and the settings they refer
    // to still exist.
    delete m_splitter;
}

void MainWindow::buildPages()
{
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setHandleWidth(4);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);

    m_treePanel = new TreePanel(m_session->document());
    m_tree = &m_treePanel->tree();
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pageTabs"));
    m_splitter->addWidget(m_treePanel);
    m_splitter->addWidget(panel("pagePanel", m_pages));
    // A wider window gives its extra width to the pages, and the tree keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The pages get what the tree and the handle leave: 1153 - 157 - 4 = 992 pixels.
    m_splitter->setSizes({TREE_PANEL_WIDTH, CLIENT_WIDTH - TREE_PANEL_WIDTH - m_splitter->handleWidth()});

    // The order of these calls fixes the tab indexes: Data 0, the pictures from 1, then Report and
    // Summary. TAB_KEYS must follow the same order, and selectReport() relies on Data being 0.
    addPage(new DataPage, "Data");
    const char* pictureTabs[] = {"Wire map", "Length", "NEXT", "Attenuation"};
    for (std::size_t i = 0; i < PICTURE_KINDS.size(); ++i)
        addPage(new PicturePage(PICTURE_KINDS[i]), pictureTabs[i]);
    m_reportPage = addPage(new ReportPreviewPage, "Report");
    m_summaryPage = addPage(new SummaryPage, "Summary");
    m_pages->setCurrentIndex(0);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(m_statusBar);
}

// Adds to the tabs and to m_pageList together, so an index means the same page in both. The page
// comes back with its own type, which lets the caller keep a typed pointer.
template <typename Page> Page* MainWindow::addPage(Page* page, const char* tab)
{
    m_pages->addTab(page, QLatin1String(tab));
    m_pageList.push_back(page);
    return page;
}

// Runs once, after the parts it connects have been made, as it uses their pointers without
// checking them.
void MainWindow::connectParts()
{
    // A fetched report file joins the files open and is shown.
    connect(m_testerLink, &TesterLink::reportFetched, this,
            [this](const QString& path) { m_opening->add({path}); });
    connect(m_openInPlace, &OpenInPlace::jobLeft, this, &MainWindow::showJob);
    connect(m_jobCommands, &JobCommands::jobChanged, this, &MainWindow::showJob);
    for (QAction* action : m_menu->nodeMenuItems())
        m_editing->addNodeMenuItem(action);
    // Undoing New job may give back the job before it, or none.
    connect(m_editing, &TreeEditing::detailsChanged, this, [this] {
        m_menu->enableJobItems(m_session->job().isOpen());
        m_tree->treeModel().setLabelsEditable(m_session->job().isOpen());
    });

    connect(m_tree, &ReportTree::selectedNodeChanged, this, &MainWindow::showSelection);
    // The caption names the selected node as the tree holds it now: an edit or a save under another
    // name may change its file, its place or the count beside it without selecting anew.
    const ReportTreeModel* model = &m_tree->treeModel();
    connect(model, &QAbstractItemModel::dataChanged, this, &MainWindow::showCaption);
    connect(model, &QAbstractItemModel::rowsInserted, this, &MainWindow::showCaption);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MainWindow::showCaption);
    connect(model, &QAbstractItemModel::rowsMoved, this, &MainWindow::showCaption);
    // The status words are put together only when a file's tooltip is asked for; reports and other
    // roles get an empty string. The language is read at that moment, so a change of language
    // needs no new callback.
    m_tree->setMarks([marks = VerdictMarks(*m_settings), this](const DocumentNode& node, int role) {
        const bool words = node.isFile() && role == Qt::ToolTipRole;
        return marks.mark(node, role,
                          words ? fileStatusWords(*node.file, m_settings->language()) : QString());
    });
    connect(m_summaryPage, &SummaryPage::reportChosen, this, &MainWindow::selectReport);
    connect(m_opening, &FileOpening::selectionReplaced, this, &MainWindow::showSelection);
    connect(m_editing, &TreeEditing::filesDropped, m_openInPlace, &OpenInPlace::openDropped);
    connect(m_editing, &TreeEditing::treeRestructured, this, &MainWindow::showSelection);
    // A page is drawn when it is shown; the pictures fit the page, again after a splitter move.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { m_selectedPages->showPage(); });
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_selectedPages->fitPictures(); });
}

// Takes the language from the settings, so a new one must be stored there first. The title becomes
// the program name even when a node is selected; callers follow up with showSelection() to bring
// the node's caption back.
void MainWindow::applyLanguage()
{
    const Language language = m_settings->language();
    m_dialogs.setLanguage(language);
    setWindowTitle(loadText("PROGNAME", language));
    m_menu->retranslate(language);
    // Tab i takes TAB_KEYS[i], so a new page needs a key at the same position.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabText(i, loadText(TAB_KEYS[i], language));
    m_editing->retranslate(language);
    m_treePanel->retranslate(language);
    showHistory();
    for (SelectionPage* page : m_pageList)
        page->retranslate(language);
    m_tree->refreshMarks();
    // Last, when every item has its caption: a letter of its own for each.
    assignMnemonics(*menuBar());
}

void MainWindow::showHistory()
{
    const Language language = m_settings->language();
    const EditHistory& history = m_session->history();
    m_menu->showHistory(undoCaption(history, language), history.canUndo(), redoCaption(history, language),
                        history.canRedo());
}

void MainWindow::showJob()
{
    const bool open = m_session->job().isOpen();
    // A length is judged by an open job's link type alone.
    if (!open && m_session->evaluation().get().link) {
        // Changes a copy and hands it to set(), so that takeEvaluation() also clears the link in
        // the settings and the next run does not start with it.
        Evaluation withoutJob = m_session->evaluation().get();
        withoutJob.link.reset();
        m_session->evaluation().set(withoutJob);
    }
    m_menu->enableJobItems(open);
    m_tree->treeModel().setLabelsEditable(open);
    m_tree->refreshMarks();
    showSelection();
}

// Expects a standard to be set, as the pointer is dereferenced. The settings are written first
// because the marks read them: the menu's standard and strict rule are taken back from there, and
// the tree's VerdictMarks were built on the same settings.
void MainWindow::takeEvaluation(const Evaluation& evaluation)
{
    m_settings->setStandardIndex(indexOfStandard(*evaluation.standard));
    m_settings->setFourPairs(evaluation.pairs4);
    m_settings->setStrictRule(evaluation.rule == VerdictRule::Strict);
    m_settings->setLink(evaluation.link);
    m_menu->markStandard(m_settings->standardIndex());
    m_menu->markPairs(evaluation.pairs4);
    m_menu->markStrictRule(m_settings->strictRule());
    m_tree->refreshMarks();
    showSelection();
}

void MainWindow::showSelection()
{
    if (m_closed)
        return;
    // The pages must take the new selection before showPage() draws the current one, or it would
    // draw the node shown before.
    m_selectedPages->takeSelection();
    showCaption();
    m_selectedPages->showPage();
}

void MainWindow::showCaption()
{
    const DocumentNode node = m_tree->selectedNode();
    // With nothing selected there is no file, and the title stays as it is. The m_closed check is
    // needed here too, because the model's signals call this method directly.
    if (!node.file || m_closed)
        return;
    // Only a report node has details to look up. A file node, or a report without details, gives
    // captionOf() an empty label.
    const ReportDetails* details =
        node.entry ? m_session->document().details(node.file->entry(*node.entry)) : nullptr;
    setWindowTitle(captionOf(node, details ? QString::fromStdString(details->label) : QString()));
}

void MainWindow::selectReport(const DocumentNode& node)
{
    // The report may have left the document since the summary listed it.
    if (m_session->document().indexOf(node.file) && (!node.entry || *node.entry < node.file->entryCount())) {
        // The node is selected before the tab changes, so the data page is drawn for the new
        // report and not first for the old one.
        m_tree->setSelectedNode(node);
        m_pages->setCurrentIndex(0); // the report's data
    }
}

// The page in front decides where the search runs. In the tree, a node that converts to false
// means no failing report lies in that direction; otherwise it is selected and scrolled into view.
void MainWindow::showFailing(bool forward)
{
    bool found = false;
    if (m_pages->currentWidget() == m_summaryPage) {
        found = m_summaryPage->selectFailing(forward);
    } else if (const DocumentNode node = nextFailingReport(*m_tree, forward, m_settings->evaluation())) {
        m_tree->setSelectedNode(node);
        m_tree->scrollTo(m_tree->treeModel().indexOf(node));
        found = true;
    }
    if (!found)
        m_statusBar->showMessage(
            loadText(forward ? "STR_NONEXTFAILING" : "STR_NOPREVIOUSFAILING", m_settings->language()));
}

// Copies the evaluation in force and changes one field, so the pairs, the rule and the link
// survive. The settings and the menu are not touched here: takeEvaluation() does that for this and
// the next two methods.
void MainWindow::chooseStandard(int index)
{
    Evaluation evaluation = m_session->evaluation().get();
    evaluation.standard = &standardAt(index);
    m_session->evaluation().set(evaluation);
}

void MainWindow::choosePairs(bool fourPairs)
{
    Evaluation evaluation = m_session->evaluation().get();
    evaluation.pairs4 = fourPairs;
    m_session->evaluation().set(evaluation);
}

void MainWindow::chooseStrictRule(bool strict)
{
    Evaluation evaluation = m_session->evaluation().get();
    evaluation.rule = strict ? VerdictRule::Strict : VerdictRule::Tester;
    m_session->evaluation().set(evaluation);
}

// Not part of the evaluation, so no subscriber would follow the change: the setting, the mark and
// the pictures are updated here, the setting first.
void MainWindow::chooseDetailedPlots(bool detailed)
{
    m_settings->setDetailedPlots(detailed);
    m_menu->markDetailedPlots(detailed);
    m_selectedPages->fitPictures();
}

// The order matters: applyLanguage() reads the stored language, and showSelection() then replaces
// the program name in the title with the selected node's caption.
void MainWindow::chooseLanguage(Language language)
{
    m_settings->setLanguage(language);
    applyLanguage();
    showSelection();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_placer->noteShown();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        // Asked before anything is shut down, so that after Cancel the window goes on working with
        // m_closed still false. A second close event skips the whole block and is simply accepted.
        if (!m_openInPlace->mayLeaveEdits()) {
            event->ignore();
            return;
        }
        m_closed = true;
        m_selectedPages->close();
        setAcceptDrops(false);
        // No value means the window was not moved, and the stored placement stays. This has to
        // come before the changed() test below, so that a move alone is enough to have the
        // settings written.
        if (const std::optional<WindowPlacement> moved = m_placer->moved())
            m_settings->setWindowPlacement(*moved);
        m_testerLink->stopFetches(); // a window closed leaves no transfer running behind it
        // A failed save is reported, but the window still closes, since the event is accepted
        // either way.
        if (m_settings->changed())
            if (const Result<void> saved = SettingsFile(m_settingsPath).save(m_settings->values()); !saved)
                m_dialogs.critical(this, loadText("PROGNAME", m_settings->language()),
                                   failureText(saved.failure(), m_settings->language()));
    }
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Resize events can arrive before the constructor has made m_selectedPages, so the pointer is
    // tested first.
    if (m_selectedPages)
        m_selectedPages->fitPictures();
}

void MainWindow::openFiles(const QStringList& paths)
{
    m_openInPlace->openFiles(paths);
}

} // namespace kv
