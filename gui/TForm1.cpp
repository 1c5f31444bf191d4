/*
 * Runs the main window, from menu commands, drops and tree selection to the pages and the printed
 * report. Commands change the shared state (standard, pair count, language, tree) and then redraw
 * through rerender() or a new selection; both end in TreeViewChange(), which empties the pages,
 * evaluates the selected node and fills text, pictures and caption. The lines it leaves in
 * QRRichText are what preview and printing render later. Settings are loaded while the window is
 * built and written when it closes, if a command changed them.
 */
#include "gui/TForm1.h"

#include "files/ReportWriters.h"
#include "gui/Dialogs.h"
#include "gui/ImageView.h"
#include "gui/ReportLoading.h"
#include "gui/SaveRules.h"
#include "gui/SelectionDisplay.h"
#include "gui/SettingsFile.h"
#include "gui/TForm2.h"
#include "render/ReportPage.h"
#include "render/ReportPrinter.h"
#include "render/TabStops.h"
#include "texts/FailureText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QTabWidget>

#include <vector>

namespace kv {

namespace {

const QStringList OPEN_FILTERS = {QStringLiteral("Vantrel report file (*.txt *.kvb)"),
                                  QStringLiteral("All files (*)")};
// Entries 1 and 2 must stay text and binary, because saveTargetFor() picks the suffix and form by
// that number.
const QStringList SAVE_FILTERS = {QStringLiteral("Vantrel text report file (*.txt)"),
                                  QStringLiteral("Vantrel binary report file (*.kvb)"),
                                  QStringLiteral("All files (*)")};

// The settings keep "%USERPROFILE%" for the user's own folder.
QString folderOf(const std::string& setting)
{
    QString folder = QFile::decodeName(QByteArray::fromStdString(setting));
    folder.replace(QStringLiteral("%USERPROFILE%"), QDir::homePath());
    return folder;
}

} // namespace

// The order matters: the handlers connect to controls that must already exist, and FormCreate()
// comes last because it sets texts, check marks and pages on them.
TForm1::TForm1(Dialogs& dialogs, const QString& settingsFolder, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_settingsFolder(settingsFolder)
{
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    buildMenus();
    connectHandlers();
    placeWindow();
    FormCreate();
}

// The tree and the records its report nodes own go with the window.
TForm1::~TForm1() = default;

void TForm1::connectHandlers()
{
    connect(GetReport1, &QAction::triggered, this, &TForm1::GetReport1Click);
    connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(Print1, &QAction::triggered, this, &TForm1::Print1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    using Handler = void (TForm1::*)();
    // Entry i is wired to StandardItems[i], so the table and the menu items must keep the same
    // order.
    const Handler standardHandlers[STANDARD_COUNT] = {
        &TForm1::TIAEIAcat5e1Click, &TForm1::TIAEIAcat61Click, &TForm1::ISOIECcat31Click,
        &TForm1::ISOIECcat41Click,  &TForm1::ISOIECcat51Click, &TForm1::ISOIECcat5alt1Click,
        &TForm1::ISOIECcatC1Click,  &TForm1::ISOIECcatD1Click};
    for (int i = 0; i < STANDARD_COUNT; ++i)
        connect(StandardItems[std::size_t(i)], &QAction::triggered, this, standardHandlers[i]);
    connect(N4paircable1, &QAction::triggered, this, &TForm1::N4paircable1Click);
    connect(N2paircable1, &QAction::triggered, this, &TForm1::N2paircable1Click);
    connect(Options1, &QAction::triggered, this, &TForm1::Options1Click);
    connect(English1, &QAction::triggered, this, &TForm1::English1Click);
    connect(Russian1, &QAction::triggered, this, &TForm1::Russian1Click);
    connect(ExpandAll1, &QAction::triggered, this, &TForm1::ExpandAll1Click);
    connect(CollapseAll1, &QAction::triggered, this, &TForm1::CollapseAll1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(Copy1, &QAction::triggered, this, &TForm1::Copy1Click);
    connect(Move1, &QAction::triggered, this, &TForm1::Move1Click);
    connect(Delete1, &QAction::triggered, this, &TForm1::Delete1Click);
    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeViewChange(current); });
    // An item view receives drag, drop and mouse events at its viewport, so the filter goes there
    // and not on the tree itself.
    TreeView->viewport()->installEventFilter(this);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    connect(Splitter1, &QSplitter::splitterMoved, this, &TForm1::Splitter1Moved);
    // The lambda reads QRRichText when the preview asks for paint, so updatePreview() shows the
    // text of the latest selection.
    connect(QuickRep1, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { renderReport(*printer, QRRichText, QDateTime::currentDateTime()); });
}

void TForm1::FormCreate()
{
    // The name tables are created first, since applyLanguage() renews just the tables that exist
    // and clear() does nothing without them. loadSettings() in turn needs ProgramFolder to find
    // its path.
    PairNames.emplace();
    PairLinkNames.emplace();
    ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    loadSettings();
    selectStandard(Standard);
    // Only the exact names choose a language; anything else starts in English.
    if (LanguageName == "Russian") {
        LanguageIndex = 1;
        applyLanguage(Language::Russian);
    } else {
        LanguageIndex = 0;
        // An unknown name is replaced in memory but not marked as a change, so the file keeps it
        // until some other setting is saved.
        LanguageName = "English";
        applyLanguage(Language::English);
    }
    setPairMarks();
    setAcceptDrops(true);
    clear();
}

// A failed save is reported but doesn't hold the window open, since closeEvent() accepts either
// way. Dropping the name tables makes later clear() calls return at once.
void TForm1::FormClose()
{
    setAcceptDrops(false);
    PairNames.reset();
    PairLinkNames.reset();
    if (const Result<void> saved = saveSettings(); !saved)
        m_dialogs.critical(this, QStringLiteral("Kabview"), failureText(saved.failure(), currentTable()));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A widget can get more than one close event; the flag keeps the settings from being written,
    // or a failure from being shown, twice.
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    event->accept();
}

// Reading and writing both ask here, so a folder given to the constructor redirects them together;
// with an empty one SettingsFile chooses.
QString TForm1::settingsPath() const
{
    return m_settingsFolder.isEmpty() ? SettingsFile::pathFor(ProgramFolder)
                                      : QDir(m_settingsFolder).filePath(QStringLiteral("Kabview.ini"));
}

void TForm1::loadSettings()
{
    const Settings s = SettingsFile(settingsPath()).load();
    LanguageName = s.Language;
    LastOpenPath = s.LastOpenPath;
    LastSavePath = s.LastSavePath;
    LastIP = s.LastIP;
    Pairs4 = s.Pairs4;
    Standard = s.Standard;
    SettingsChanged = false;
}

Result<void> TForm1::saveSettings()
{
    if (!SettingsChanged)
        return {};
    // Starts from the defaults, so a field not copied below would replace the stored value with
    // its default.
    Settings s;
    s.Language = LanguageName;
    s.LastOpenPath = LastOpenPath;
    s.LastSavePath = LastSavePath;
    s.LastIP = LastIP;
    s.Pairs4 = Pairs4;
    s.Standard = Standard;
    return SettingsFile(settingsPath()).save(s);
}

// The name, limits and check marks derive from one index and must change together. setChecked()
// does not emit triggered, so marking an item doesn't start its command again.
void TForm1::selectStandard(int index)
{
    Standard = validStandardIndex(index);
    CurrentStandard = &standardAt(Standard);
    StandardName = CurrentStandard->name;
    AttenuationLimits = CurrentStandard->attenuationLimits();
    NextLimits = CurrentStandard->nextLimits();
    for (int i = 0; i < STANDARD_COUNT; ++i)
        StandardItems[std::size_t(i)]->setChecked(i == Standard);
}

Language TForm1::currentTable() const
{
    return LanguageIndex == 1 ? Language::Russian : Language::English;
}

Evaluation TForm1::currentEvaluation() const
{
    return Evaluation{CurrentStandard, Pairs4};
}

void TForm1::applyLanguage(Language table)
{
    auto text = [table](const char* key) { return loadText(key, table); };
    // This replaces a node's caption with the program name; languageCommand() redraws afterwards,
    // which puts the caption of a selected node back.
    setWindowTitle(text("PROGNAME"));
    const std::pair<QAction*, const char*> items[] = {
        {File1->menuAction(), "MENU_FILE"},
        {Edit1->menuAction(), "MENU_EDIT"},
        {View1->menuAction(), "MENU_VIEW"},
        {Help1->menuAction(), "MENU_HELP"},
        {GetReport1, "MENU_GETREPORT"},
        {Open1, "MENU_OPEN"},
        {Save1, "MENU_SAVE"},
        {Print1, "MENU_PRINT"},
        {Exit1, "MENU_EXIT"},
        {N4paircable1, "MENU_4PAIR"},
        {N2paircable1, "MENU_2PAIR"},
        {Options1, "MENU_OPTIONS"},
        {ExpandAll1, "MENU_EXPANDALL"},
        {CollapseAll1, "MENU_COLLAPSEALL"},
        {Language1->menuAction(), "MENU_LANGUAGE"},
        {English1, "MENU_ENGLISH"},
        {Russian1, "MENU_RUSSIAN"},
        {About1, "MENU_ABOUT"},
    };
    for (const auto& [item, key] : items)
        item->setText(text(key));
    // One key per page in tab order; the loop runs to count(), so a new page needs an entry here
    // as well.
    const char* tabs[] = {"STR_DATA", "STR_WIRE_MAP",    "STR_LENGTH",
                          "STR_NEXT", "STR_ATTENUATION", "STR_REPORT"};
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabText(i, text(tabs[i]));
    OpenDialogTitle = text("STR_OPENVANTRELREPORTFILE");
    SaveDialogTitle = text("STR_SAVEVANTRELREPORTFILE");
    Texts = interfaceTexts(table);
    Copy1->setText(text("MENU_COPY"));
    Move1->setText(text("MENU_MOVE"));
    Delete1->setText(text("MENU_DELETE"));
    if (PairNames)
        PairNames = Texts.pairNames;
    if (PairLinkNames)
        PairLinkNames = Texts.pairLinkNames;
    MemoCableData->setTabStopDistance(dataTextTabStop(QFontMetricsF(MemoCableData->font()), Texts.dataText));
}

void TForm1::clear()
{
    if (!PairNames || !PairLinkNames)
        return;
    // Every page has the size of the page shown; hidden pages keep a stale size until they are shown.
    const QSize page = pageSize();
    const GraphSizes sizes{page, page, page, page, page.height()};
    // displayNode() draws into these pictures, so they must be reset to the current page size
    // first, or plots of the former selection would remain under the new ones.
    clearGraphs(Pictures, sizes, Texts);
    showPictures();
    MemoCableData->clear();
    QRRichText.clear();
}

QSize TForm1::pageSize() const
{
    return PageControl1->currentWidget()->size();
}

void TForm1::showPictures()
{
    ImageWireMap->setImage(Pictures.wireMap);
    ImageLength->setImage(Pictures.length);
    ImageNEXT->setImage(Pictures.next);
    ImageAttenuation->setImage(Pictures.attenuation);
}

void TForm1::TreeViewChange(QTreeWidgetItem* item)
{
    // Runs before the null check, so losing the selection still empties the pages.
    clear();
    TreeNode* node = asNode(item);
    if (node) {
        // The context borrows Texts.dataText for this call. The decimal sign comes from the
        // system's locale, not from the interface language.
        const DisplayContext context{currentEvaluation(), StandardName, &Texts.dataText,
                                     QLocale::system().decimalPoint().toStdString(), pageSize().height()};
        const NodeDisplay display = displayNode(*node, context, Pictures);
        // The whole text in one go, so that hundreds of reports repaint once.
        MemoCableData->setPlainText(display.lines.join(QLatin1Char('\n')));
        QRRichText = display.lines;
        showPictures();
        setWindowTitle(display.caption);
    }
    // A hidden preview is left alone; switching to its page runs PageControl1Change(), which comes
    // back through here.
    if (PageControl1->currentWidget() == TabSheet6)
        QuickRep1->updatePreview();
}

// Goes straight to the handler, since selecting the current node again would emit no change
// signal.
void TForm1::rerender()
{
    TreeViewChange(TreeView->selectedNode());
}

void TForm1::standardCommand(int index)
{
    // The standard must be in place before the redraw, because currentEvaluation() reads it.
    selectStandard(index);
    SettingsChanged = true;
    rerender();
}

void TForm1::setPairMarks()
{
    // Both marks come from one flag, so choosing the item already checked puts its mark back if
    // the click toggled it off.
    N4paircable1->setChecked(Pairs4);
    N2paircable1->setChecked(!Pairs4);
}

void TForm1::pairCommand(bool pairs4)
{
    Pairs4 = pairs4;
    setPairMarks();
    SettingsChanged = true;
    rerender();
}

void TForm1::languageCommand(Language table)
{
    const bool russian = table == Language::Russian;
    LanguageIndex = russian ? 1 : 0;
    LanguageName = russian ? "Russian" : "English";
    applyLanguage(table);
    // The pages hold text built from the old phrases, so they are rebuilt after applyLanguage()
    // has loaded the new ones.
    rerender();
    SettingsChanged = true;
}

void TForm1::expandFiles(bool expand)
{
    for (int i = 0; i < TreeView->fileNodeCount(); ++i)
        TreeView->fileNode(i)->setExpanded(expand);
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::About1Click()
{
    if (Form2)
        m_dialogs.exec(*Form2);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    // Only the picture pages depend on the size; the others redraw when they are shown.
    const int page = PageControl1->currentIndex();
    // In the tab order of applyLanguage(), 1 to 4 are wire map, length, NEXT and attenuation; 0 is
    // the data text and 5 the report.
    if (page >= 1 && page <= 4)
        rerender();
}

void TForm1::PageControl1Change(int)
{
    rerender();
}

void TForm1::Splitter1Moved()
{
    // Moving the divider changes the page width without resizing the window, so FormResize()
    // doesn't see it.
    rerender();
}

bool TForm1::MemoCableDataKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    if (event->key() == Qt::Key_A)
        MemoCableData->selectAll();
    else if (event->key() == Qt::Key_C || event->key() == Qt::Key_X)
        MemoCableData->copy(); // read-only: cutting copies
    // A key press with Ctrl alone counts as handled whatever the key, so Ctrl+V, say, stops here
    // without effect.
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoCableData && event->type() == QEvent::KeyPress)
        return MemoCableDataKeyDown(static_cast<QKeyEvent*>(event));
    if (watched == TreeView->viewport()) {
        // The tree's events are handled here and still go on to the base class, whereas a key
        // press in the text ends with the handler's answer.
        switch (event->type()) {
        case QEvent::DragMove:
            TreeViewDragOver(static_cast<QDragMoveEvent*>(event));
            break;
        case QEvent::Drop:
            TreeViewDragDrop(static_cast<QDropEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            TreeViewMouseUp(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Open1Click()
{
    const QStringList files =
        m_dialogs.getOpenFileNames(this, OpenDialogTitle, folderOf(LastOpenPath), OPEN_FILTERS);
    if (files.isEmpty())
        return;
    // Remembered before loading, so the folder is kept even if no file can be read: "/data/a.kvb"
    // gives "/data/".
    LastOpenPath =
        QFile::encodeName(QFileInfo(files.constFirst()).absolutePath() + QLatin1Char('/')).toStdString();
    SettingsChanged = true;
    loadFiles(files);
}

void TForm1::FilesDropped(const QStringList& paths)
{
    loadFiles(paths);
}

void TForm1::loadFiles(const QStringList& paths)
{
    // The tree is emptied first, so opening or dropping files replaces the reports shown instead
    // of adding to them.
    TreeView->empty();
    loadReportFiles(*TreeView, paths, currentEvaluation(), currentTable());
    TreeNode* top = TreeView->topNode();
    // When top is already current, or both are null because nothing was loaded, setting it would
    // signal no change, so the pages are refreshed directly.
    if (TreeView->selectedNode() == top)
        TreeViewChange(top);
    else
        TreeView->setSelectedNode(top);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // One local file is enough to accept the drag; dropEvent() leaves out the other links.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    dragEnterEvent(static_cast<QDragEnterEvent*>(event));
}

void TForm1::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    FilesDropped(paths);
}

void TForm1::Save1Click()
{
    TreeNode* selected = TreeView->selectedNode();
    if (!selected)
        return;
    // A report saves its whole file.
    TreeNode* node = selected->record() ? selected->parentNode() : selected;
    const SaveAnswer answer = m_dialogs.getSaveFileName(this, SaveDialogTitle, node->label(), SAVE_FILTERS);
    if (answer.fileName.isEmpty())
        return;
    const SaveTarget target = saveTargetFor(answer.fileName, answer.filterIndex);
    // The question is about the completed name: "a" with choice 1 becomes "a.txt", which the
    // dialog may not have checked.
    if (QFileInfo::exists(target.path) &&
        !m_dialogs.question(
            this, SaveDialogTitle,
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(target.path)))
        return;
    // Borrowed pointers: the tree keeps the records, so its nodes must stay until the writer
    // returns.
    std::vector<const MeasurementRecord*> records;
    for (int i = 0; i < node->childCount(); ++i)
        records.push_back(node->childNode(i)->record());
    const std::string path = QFile::encodeName(target.path).toStdString();
    const Result<void> written =
        target.binary ? writeBinaryReports(records, path) : writeTextReports(records, path);
    // The box names the file and the system's reason below the words it always had.
    if (!written)
        m_dialogs.critical(this, loadText("STR_ERROR", currentTable()),
                           loadText("STR_CANNSAVEFILE", currentTable()) + QLatin1Char('\n') +
                               failureText(written.failure(), currentTable()));
}

void TForm1::Print1Click()
{
    // The printer must outlive the dialog that points to it, so it is declared first.
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { renderReport(*p, QRRichText, QDateTime::currentDateTime()); });
    m_dialogs.exec(preview);
}

} // namespace kv
