#include "gui/MainWindow.h"

#include "base/HomeFolder.h"
#include "document/DocumentEdit.h"
#include "gui/AboutDialog.h"
#include "gui/MainMenu.h"
#include "gui/ManualWindow.h"
#include "gui/WindowPlacer.h"
#include "gui/common/Dialogs.h"
#include "gui/common/DroppedFiles.h"
#include "gui/common/KeepsEscape.h"
#include "gui/common/Mnemonics.h"
#include "gui/files/CertificateExport.h"
#include "gui/files/FileOpening.h"
#include "gui/files/FileStatus.h"
#include "gui/files/JobCommands.h"
#include "gui/files/JobDialogs.h"
#include "gui/files/OpenJob.h"
#include "gui/files/Saving.h"
#include "gui/files/UnsavedChanges.h"
#include "gui/pages/DataPage.h"
#include "gui/pages/PicturePage.h"
#include "gui/pages/ReportPreviewPage.h"
#include "gui/pages/SummaryPage.h"
#include "gui/tester/TesterLink.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeEditing.h"
#include "gui/tree/TreeFilter.h"
#include "gui/tree/VerdictMarks.h"
#include "job/LabelPlan.h"
#include "job/TestTime.h"
#include "present/Summary.h"
#include "render/Presenter.h"
#include "settings/Settings.h"
#include "texts/FailureText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace kv {

namespace {

// The window's designed client area below the menu bar, and the tree panel's width.
constexpr int CLIENT_WIDTH = 1153;
constexpr int CLIENT_HEIGHT = 616;
constexpr int TREE_PANEL_WIDTH = 157;

// The table keys of the pages' tabs, in their order: Data, the four pictures, Report, Summary.
constexpr const char* TAB_KEYS[] = {"STR_DATA",        "STR_WIRE_MAP", "STR_LENGTH", "STR_NEXT",
                                    "STR_ATTENUATION", "STR_REPORT",   "STR_SUMMARY"};

QString settingsPathFor(const QString& folder)
{
    return folder.isEmpty() ? SettingsFile::pathFor(QCoreApplication::applicationDirPath() + QLatin1Char('/'))
                            : QDir(folder).filePath(QStringLiteral("Kabview.ini"));
}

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

MainWindow::MainWindow(Dialogs& dialogs, const WindowOptions& options, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_settingsPath(settingsPathFor(options.settingsFolder)),
      m_settings(std::make_unique<Settings>(SettingsFile(m_settingsPath).load())),
      m_document(std::make_unique<Document>()), m_job(std::make_unique<OpenJob>(*m_document))
{
    setObjectName(QStringLiteral("mainWindow"));
    buildPages();
    m_menu = new MainMenu(*this);
    m_opening = new FileOpening(*m_tree, *m_settings, m_dialogs, *m_statusBar, *this);
    m_saving = std::make_unique<Saving>(*m_tree, *m_job, *m_settings, m_dialogs, *this, *m_statusBar);
    m_editing = new TreeEditing(*m_tree, m_dialogs, *this);
    m_jobCommands = new JobCommands(*m_job, *m_opening, *m_editing, *m_settings, m_dialogs, *this);
    m_certificateExport = new CertificateExport(*m_tree, *m_job, *m_settings, m_dialogs, *m_statusBar, *this);
    // The About box, then the Options dialog, as the program has always made them.
    m_about = new AboutDialog(
        m_dialogs, [this] { return m_settings->language(); }, this);
    m_testerLink = new TesterLink(*m_settings, m_dialogs, *m_statusBar, options.testerPort, *this);
    m_testerLink->setFetchOptions(options.fetch);
    m_manual = new ManualWindow(this);
    connectParts();
    m_placer = new WindowPlacer(*this, *m_splitter);
    m_placer->place(m_settings->windowPlacement(), QSize(CLIENT_WIDTH, CLIENT_HEIGHT));

    m_menu->markStandard(m_settings->standardIndex());
    applyLanguage();
    m_menu->markPairs(m_settings->fourPairs());
    m_menu->markDetailedPlots(m_settings->detailedPlots());
    m_menu->markStrictRule(m_settings->strictRule());
    setAcceptDrops(true);
    showSelection();
}

MainWindow::~MainWindow()
{
    // The tree and the pages go first, while the window is whole; their last signals show nothing.
    m_closed = true;
    m_editing->forget();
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

    m_tree = new ReportTree(*m_document);
    m_treeFilter = new TreeFilter(*m_tree);
    m_filterBox = new QLineEdit;
    m_filterBox->setObjectName(QStringLiteral("treeFilterBox"));
    m_filterBox->setClearButtonEnabled(true);
    // Reached by Ctrl+F or a click: the window starts with the keys in the tree, where Esc ends it.
    m_filterBox->setFocusPolicy(Qt::ClickFocus);
    // Esc clears the filter, and an empty one hands the keys back to the tree.
    keepEscape(*m_filterBox, [this] {
        if (m_filterBox->text().isEmpty())
            m_tree->setFocus();
        m_filterBox->clear();
    });
    connect(m_filterBox, &QLineEdit::textChanged, m_treeFilter, &TreeFilter::setText);
    auto* treeSide = new QWidget;
    auto* treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(2);
    treeLayout->addWidget(m_filterBox);
    treeLayout->addWidget(m_tree);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pageTabs"));
    m_splitter->addWidget(panel("treePanel", treeSide));
    m_splitter->addWidget(panel("pagePanel", m_pages));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({TREE_PANEL_WIDTH, CLIENT_WIDTH - TREE_PANEL_WIDTH - m_splitter->handleWidth()});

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

template <typename Page> Page* MainWindow::addPage(Page* page, const char* tab)
{
    m_pages->addTab(page, QLatin1String(tab));
    m_pageList.push_back(page);
    return page;
}

void MainWindow::connectParts()
{
    connect(m_menu, &MainMenu::getReportChosen, m_testerLink, &TesterLink::getReport);
    connect(m_menu, &MainMenu::openChosen, this, &MainWindow::openChosen);
    connect(m_menu, &MainMenu::saveChosen, this, [this] { m_saving->save(); });
    connect(m_menu, &MainMenu::exportSummaryChosen, this, [this] { m_saving->exportSummary(); });
    connect(m_menu, &MainMenu::exportCertificateChosen, m_certificateExport, &CertificateExport::start);
    connect(m_menu, &MainMenu::printChosen, this, [this] {
        m_reportPage->setLines(reportLines());
        m_reportPage->print(m_dialogs);
    });
    connect(m_menu, &MainMenu::exitChosen, this, &QMainWindow::close);
    connect(m_menu, &MainMenu::undoChosen, m_editing, &TreeEditing::undo);
    connect(m_menu, &MainMenu::redoChosen, m_editing, &TreeEditing::redo);
    connect(m_menu, &MainMenu::standardChosen, this, &MainWindow::chooseStandard);
    connect(m_menu, &MainMenu::pairsChosen, this, &MainWindow::choosePairs);
    connect(m_menu, &MainMenu::detailedPlotsChosen, this, [this](bool detailed) {
        m_settings->setDetailedPlots(detailed);
        m_menu->markDetailedPlots(detailed);
        fitPictures();
    });
    connect(m_menu, &MainMenu::strictRuleChosen, this, [this](bool strict) {
        m_settings->setStrictRule(strict);
        m_menu->markStrictRule(strict);
        m_tree->refreshMarks();
        showSelection();
    });
    connect(m_menu, &MainMenu::optionsChosen, m_testerLink, &TesterLink::editAddress);
    // A fetched report file joins the files open and is shown.
    connect(m_testerLink, &TesterLink::reportFetched, this,
            [this](const QString& path) { m_opening->add({path}); });
    connect(m_menu, &MainMenu::languageChosen, this, &MainWindow::chooseLanguage);
    connect(m_menu, &MainMenu::expandAllChosen, this, [this] { m_tree->expandFiles(true); });
    connect(m_menu, &MainMenu::collapseAllChosen, this, [this] { m_tree->expandFiles(false); });
    // Adding loses nothing: no question about unsaved changes.
    connect(m_menu, &MainMenu::addFilesChosen, m_opening, &FileOpening::addChosen);
    connect(m_menu, &MainMenu::failingChosen, this, &MainWindow::showFailing);
    connect(m_menu, &MainMenu::manualChosen, this, [this] { m_manual->showIn(m_settings->language()); });
    connect(m_menu, &MainMenu::aboutChosen, this, [this] { m_dialogs.exec(*m_about); });
    connect(m_menu, &MainMenu::newJobChosen, this, [this] {
        if (m_jobCommands->settleUnsaved())
            m_jobCommands->startNew();
    });
    connect(m_menu, &MainMenu::openJobChosen, this, [this] {
        if (mayLeaveEdits())
            m_jobCommands->openChosen();
    });
    connect(m_menu, &MainMenu::saveJobChosen, m_jobCommands, &JobCommands::save);
    connect(m_jobCommands, &JobCommands::evaluationChosen, this, &MainWindow::takeJobEvaluation);
    connect(m_jobCommands, &JobCommands::jobChanged, this, &MainWindow::showJob);
    connect(m_menu, &MainMenu::jobDetailsChosen, m_jobCommands, &JobCommands::editDetails);
    connect(m_menu, &MainMenu::planLabelsChosen, this, &MainWindow::planLabels);
    connect(m_menu, &MainMenu::editLabelChosen, this, [this] {
        const QModelIndex current = m_tree->currentIndex();
        if (m_tree->model()->flags(current) & Qt::ItemIsEditable)
            m_tree->edit(current);
    });
    connect(&m_tree->treeModel(), &ReportTreeModel::labelEdited, this, &MainWindow::relabel);
    connect(m_menu, &MainMenu::testTimeChosen, this, &MainWindow::editTestTime);
    for (QAction* action : m_menu->nodeMenuItems())
        m_editing->addNodeMenuItem(action);
    // Undoing New job may give back the job before it, or none.
    connect(m_editing, &TreeEditing::detailsChanged, this, [this] {
        m_menu->enableJobItems(m_job->isOpen());
        m_tree->treeModel().setLabelsEditable(m_job->isOpen());
    });
    connect(m_menu, &MainMenu::filterTreeChosen, this, [this] {
        m_filterBox->setFocus(Qt::ShortcutFocusReason);
        m_filterBox->selectAll();
    });

    connect(m_tree, &ReportTree::selectedNodeChanged, this, &MainWindow::showSelection);
    // The caption names the selected node as the tree holds it now: an edit or a save under another
    // name may change its file, its place or the count beside it without selecting anew.
    const ReportTreeModel* model = &m_tree->treeModel();
    connect(model, &QAbstractItemModel::dataChanged, this, &MainWindow::showCaption);
    connect(model, &QAbstractItemModel::rowsInserted, this, &MainWindow::showCaption);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MainWindow::showCaption);
    connect(model, &QAbstractItemModel::rowsMoved, this, &MainWindow::showCaption);
    m_tree->setMarks([marks = VerdictMarks(*m_settings), this](const DocumentNode& node, int role) {
        const bool words = node.isFile() && role == Qt::ToolTipRole;
        return marks.mark(node, role,
                          words ? fileStatusWords(*node.file, m_settings->language()) : QString());
    });
    connect(m_summaryPage, &SummaryPage::reportChosen, this, &MainWindow::selectReport);
    connect(m_opening, &FileOpening::selectionReplaced, this, &MainWindow::showSelection);
    connect(m_editing, &TreeEditing::filesDropped, this, &MainWindow::openDropped);
    connect(m_editing, &TreeEditing::treeRestructured, this, &MainWindow::showSelection);
    connect(m_editing, &TreeEditing::historyChanged, this, &MainWindow::showHistory);
    // A page is drawn when it is shown; the pictures fit the page, again after a splitter move.
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::showPage);
    connect(m_splitter, &QSplitter::splitterMoved, this, &MainWindow::fitPictures);
}

void MainWindow::applyLanguage()
{
    const Language language = m_settings->language();
    m_dialogs.setLanguage(language);
    setWindowTitle(loadText("PROGNAME", language));
    m_menu->retranslate(language);
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabText(i, loadText(TAB_KEYS[i], language));
    m_editing->retranslate(language);
    m_filterBox->setPlaceholderText(loadText("STR_TREEFILTER", language));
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
    m_menu->showHistory(m_editing->undoText(language), m_editing->canUndo(), m_editing->redoText(language),
                        m_editing->canRedo());
}

bool MainWindow::mayLeaveEdits()
{
    return settleUnsavedChanges(*m_tree, *m_saving, m_dialogs, *this) && m_jobCommands->settleUnsaved();
}

void MainWindow::openChosen()
{
    if (!mayLeaveEdits())
        return;
    m_opening->open();
    // Files opened in place of the tree leave the job behind.
    if (m_opening->isLoading() && m_job->isOpen()) {
        m_job->close();
        showJob();
    }
}

void MainWindow::openDropped(const QStringList& paths)
{
    const auto open = [this, paths] {
        if (const auto job = std::find_if(paths.begin(), paths.end(), isJobFile); job != paths.end()) {
            m_jobCommands->open(*job);
            return;
        }
        if (m_job->isOpen()) {
            m_job->close();
            showJob();
        }
        m_opening->load(paths);
    };
    if (filesWithUnsavedChanges(*m_tree).isEmpty() && !m_job->hasUnsavedChanges()) {
        open();
        return;
    }
    // The file manager waits for the drop to end: the question comes once it has.
    QMetaObject::invokeMethod(
        this,
        [this, open] {
            if (mayLeaveEdits())
                open();
        },
        Qt::QueuedConnection);
}

void MainWindow::showJob()
{
    const bool open = m_job->isOpen();
    m_menu->enableJobItems(open);
    m_tree->treeModel().setLabelsEditable(open);
    m_tree->refreshMarks();
    showSelection();
}

void MainWindow::planLabels()
{
    if (!m_job->isOpen())
        return;
    const DocumentNode node = m_tree->selectedNode();
    PlanLabelsDialog dialog(m_dialogs, m_settings->language(), node.file != nullptr, this);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;
    std::optional<std::vector<DocumentNode>> selected;
    // The selected reports, a file standing for its reports, each once.
    if (dialog.toSelected()) {
        selected.emplace();
        std::set<std::pair<const DocumentFile*, std::size_t>> seen;
        for (const DocumentNode& chosen : m_tree->selectedNodes())
            for (const DocumentNode& report : shownNodes(chosen))
                if (seen.insert({report.file, *report.entry}).second)
                    selected->push_back(report);
    }
    std::size_t added = 0;
    std::size_t given = 0;
    if (std::unique_ptr<DocumentEdit> edit = m_job->plan(dialog.labels(), selected, added, given))
        m_editing->run(std::move(edit));
    m_statusBar->showMessage(loadText("STR_PLANNED", m_settings->language()).arg(added).arg(given));
}

void MainWindow::relabel(const DocumentNode& node, const QString& typed)
{
    const std::string label = typed.trimmed().toStdString();
    if (!label.empty())
        if (const std::string problem = labelProblem(label); !problem.empty()) {
            m_dialogs.critical(
                this, loadText("PROGNAME", m_settings->language()),
                loadText("STR_BADLABEL", m_settings->language()).arg(typed, QString::fromStdString(problem)));
            return;
        }
    const ReportDetails* now = m_document->details(node.file->entry(*node.entry));
    ReportDetails details = now ? *now : ReportDetails{};
    if (details.label == label)
        return;
    details.label = label;
    m_editing->run(
        m_job->edit(makeDetailsChange(*m_document, DocumentEdit::Kind::Label, {{node, details}}, label)));
}

void MainWindow::editTestTime()
{
    const DocumentNode node = m_tree->selectedNode();
    if (!m_job->isOpen() || !node.entry || !node.file->entry(*node.entry).record)
        return;
    const ReportDetails* now = m_document->details(node.file->entry(*node.entry));
    const std::string fileTime = fileTestTime(*node.file);
    TestTimeDialog dialog(now ? now->testTime : std::nullopt, fileTime, m_settings->language(), this);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;
    ReportDetails details = now ? *now : ReportDetails{};
    if (details.testTime == dialog.testTime())
        return;
    details.testTime = dialog.testTime();
    const std::string shown =
        shownTestTime(details.testTime ? testTimeOfSeconds(*details.testTime) : fileTime);
    m_editing->run(
        m_job->edit(makeDetailsChange(*m_document, DocumentEdit::Kind::TestTime, {{node, details}}, shown)));
}

void MainWindow::takeJobEvaluation(int standard, bool pairs4)
{
    m_settings->setStandardIndex(standard);
    m_menu->markStandard(m_settings->standardIndex());
    m_settings->setFourPairs(pairs4);
    m_menu->markPairs(pairs4);
    m_tree->refreshMarks();
}

void MainWindow::showSelection()
{
    if (m_closed)
        return;
    const DocumentNode node = m_tree->selectedNode();
    const Evaluation evaluation = m_settings->evaluation();
    // The presenter reads the tree's nodes when asked: what the hidden pages hold of a node shown
    // before, perhaps removed since, goes; the page shown is drawn anew below.
    for (std::size_t i = 0; i < m_pageList.size(); ++i)
        if (int(i) != m_pages->currentIndex())
            m_pageList[i]->forgetSelection();
    // Records judged with this evaluation before, by the reader or an earlier showing, are not
    // judged again.
    // A job's labels, test times and retests as they stand now.
    m_shown = std::make_shared<const Presenter>(shownReports(*m_document, node, &evaluation, m_job->labels()),
                                                evaluation, interfaceTexts(m_settings->language()),
                                                systemDecimalSeparator());
    if (node.isFile() || standsForReport(node))
        m_document->markJudged({node}, evaluation);
    m_pagesDrawn.reset();
    m_reportLines.reset();
    // A PDF printed from the report is offered under the shown file's name, in the Open folder.
    m_reportPage->setPdfFileName(
        QFile::decodeName(QByteArray::fromStdString(expandHomeFolder(m_settings->lastOpenPath()))),
        node.file ? shownName(*node.file) : QString());
    showCaption();
    showPage();
}

void MainWindow::showCaption()
{
    const DocumentNode node = m_tree->selectedNode();
    if (!node.file || m_closed)
        return;
    const ReportDetails* details = node.entry ? m_document->details(node.file->entry(*node.entry)) : nullptr;
    setWindowTitle(captionOf(node, details ? QString::fromStdString(details->label) : QString()));
}

void MainWindow::showPage()
{
    const int index = m_pages->currentIndex();
    if (m_closed || !m_shown || index < 0 || m_pagesDrawn[std::size_t(index)])
        return;
    m_pagesDrawn.set(std::size_t(index));
    const DocumentNode node = m_tree->selectedNode();
    ShownSelection selection{m_shown,
                             node.file != nullptr,
                             std::nullopt,
                             [node] { return shownNodes(node); },
                             [this]() -> const QStringList& { return reportLines(); },
                             m_job->isOpen(),
                             {}};
    if (m_settings->detailedPlots())
        selection.detailedPlots = detailedPlotTexts(m_settings->language());
    // The planned labels not tested follow a file's reports in the summary.
    if (selection.job && node.isFile() && m_pageList[std::size_t(index)] == m_summaryPage)
        selection.notTestedLabels = m_job->notTestedLabels();
    m_pageList[std::size_t(index)]->showSelection(selection);
}

void MainWindow::fitPictures()
{
    for (std::size_t i = 0; i < m_pageList.size(); ++i)
        if (m_pageList[i]->drawnToSize())
            m_pagesDrawn.reset(i);
    showPage();
}

const QStringList& MainWindow::reportLines()
{
    if (!m_reportLines)
        m_reportLines = m_shown->dataTextLines();
    return *m_reportLines;
}

void MainWindow::selectReport(const DocumentNode& node)
{
    // The report may have left the document since the summary listed it.
    if (m_document->indexOf(node.file) && (!node.entry || *node.entry < node.file->entryCount())) {
        m_tree->setSelectedNode(node);
        m_pages->setCurrentIndex(0); // the report's data
    }
}

void MainWindow::showFailing(bool forward)
{
    bool found = false;
    if (m_pages->currentWidget() == m_summaryPage) {
        found = m_summaryPage->selectFailing(forward);
    } else {
        const Evaluation evaluation = m_settings->evaluation();
        // An entry that could not be read fails as much as a cable that did not match.
        const DocumentNode node =
            m_tree->nextReport(m_tree->selectedNode(), forward, [&evaluation](const DocumentNode& n) {
                const ReportEntry& entry = n.file->entry(*n.entry);
                return standsForReport(n) &&
                       (!entry.record || reportVerdictOf(entry.record, evaluation) != ReportVerdict::Matched);
            });
        if (node) {
            m_tree->setSelectedNode(node);
            m_tree->scrollTo(m_tree->treeModel().indexOf(node));
            found = true;
        }
    }
    if (!found)
        m_statusBar->showMessage(
            loadText(forward ? "STR_NONEXTFAILING" : "STR_NOPREVIOUSFAILING", m_settings->language()));
}

void MainWindow::chooseStandard(int index)
{
    m_settings->setStandardIndex(index);
    m_menu->markStandard(m_settings->standardIndex());
    if (m_job->isOpen())
        m_job->setEvaluation(m_settings->standardIndex(), m_settings->fourPairs());
    m_tree->refreshMarks();
    showSelection();
}

void MainWindow::choosePairs(bool fourPairs)
{
    m_settings->setFourPairs(fourPairs);
    m_menu->markPairs(fourPairs);
    if (m_job->isOpen())
        m_job->setEvaluation(m_settings->standardIndex(), m_settings->fourPairs());
    m_tree->refreshMarks();
    showSelection();
}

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
        if (!mayLeaveEdits()) {
            event->ignore();
            return;
        }
        m_closed = true;
        setAcceptDrops(false);
        if (const std::optional<WindowPlacement> moved = m_placer->moved())
            m_settings->setWindowPlacement(*moved);
        m_testerLink->stopFetches(); // a window closed leaves no transfer running behind it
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
    fitPictures();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    dragEnterEvent(static_cast<QDragEnterEvent*>(event));
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    openDropped(paths);
}

void MainWindow::openFiles(const QStringList& paths)
{
    if (const auto job = std::find_if(paths.begin(), paths.end(), isJobFile); job != paths.end())
        m_jobCommands->open(*job);
    else
        m_opening->load(paths);
}

} // namespace kv
