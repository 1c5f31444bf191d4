#pragma once
// The main window: the report tree on the left, the pages on the right (the data text, the four
// pictures, the printed report and the summary), the menus and the status bar. The window wires its parts
// together and shows the selected node; the parts do the work.

#include "document/Document.h"
#include "session/EditHistory.h"
#include "tester/ReportFetch.h"
#include "texts/TextTables.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QSplitter;
class QStatusBar;
class QTabWidget;

namespace kv {

class AboutDialog;
class CertificateExport;
class Dialogs;
class FileOpening;
class JobCommands;
class LabelEditing;
class OpenInPlace;
class TreePanel;
class MainMenu;
struct MenuCommand;
class ManualWindow;
class ReportPreviewPage;
class ReportTree;
class Saving;
class SelectedNodePages;
class SelectionPage;
class Session;
class Settings;
class SummaryPage;
class TesterLink;
class TreeEditing;
class WindowPlacer;

// Where a window keeps its settings and which port it fetches from.
struct WindowOptions
{
    // The folder of Kabview.ini; empty: the program's folder when it is writable, else the user's
    // configuration folder.
    QString settingsFolder;
    // The tester's TFTP port; a test's own server listens elsewhere.
    int testerPort = TFTP_PORT;
    // The timeouts of fetches and connection tests; a test may shorten them.
    FetchOptions fetch{};
};

class MainWindow : public QMainWindow, private EditHistoryObserver
{
    Q_OBJECT
public:
    // The window "mainWindow" with its settings read, in the saved language, standard and pair
    // count, and the empty pictures drawn. Every dialog and message runs through `dialogs`.
    explicit MainWindow(Dialogs& dialogs, const WindowOptions& options = {}, QWidget* parent = nullptr);
    // The tree and the records its report nodes own go with the window.
    ~MainWindow() override;

    // Lists the files given on the command line, as files dropped on the window are listed: each
    // with its reports, or with the reason it was not read; the first file is selected. A job file
    // among them opens that job (the first one) instead.
    void openFiles(const QStringList& paths);

protected:
    // Closing with unsaved tree edits asks first (save, discard or cancel), and Cancel keeps the
    // window open; with nothing unsaved it never refuses. It stops taking drops, ends the fetches
    // still running, keeps where the window is, and writes the settings when a command changed one
    // or the window was moved, resized or split anew; a settings file that could not be written
    // says so in a message box.
    void closeEvent(QCloseEvent* event) override;
    // The first showing notes where the window stands, to tell a later move, resize or split.
    void showEvent(QShowEvent* event) override;
    // A resize redraws the pictures of a picture page shown; the other pages redraw when shown.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The splitter with the tree on the left and the seven pages on the right, and the status bar.
    void buildPages();
    // Adds `page` as the next tab, with the stand-in caption `tab` until the language is applied.
    template <typename Page> Page* addPage(Page* page, const char* tab);
    // The job was opened, started, closed, labelled or saved: its items and what shows it follow.
    void showJob();
    // The session's evaluation changed: the settings remember it for the next run, the menu marks
    // it, and the tree's marks and the selection are shown again.
    void takeEvaluation(const Evaluation& evaluation);
    // Undo and Redo in the menu, as the session's history and the language stand.
    void showHistory();
    void stepped(const DocumentEdit& /*edit*/, EditStep /*step*/) override { showHistory(); }
    void cleared() override { showHistory(); }
    // The table of the menu's commands, each with the part that does it; a part of it for each menu.
    std::vector<MenuCommand> menuCommands();
    std::vector<MenuCommand> fileCommands();
    std::vector<MenuCommand> editCommands();
    std::vector<MenuCommand> viewCommands();
    std::vector<MenuCommand> helpCommands();
    // The parts' signals to the parts that follow them, and the tree's selection to showSelection.
    void connectParts();
    // Every text of the window in the settings' language.
    void applyLanguage();
    // Shows the selected node afresh: its caption, and the page shown; with nothing selected, empty
    // pictures and texts and the caption as it was. The other pages let go of the node shown before
    // and are drawn when they are shown.
    void showSelection();
    // The caption of the selected node as it stands now; with nothing selected, the caption as it was.
    void showCaption();
    // Selects `node` in the tree, if it is still there.
    void selectReport(const DocumentNode& node);
    // Next failing (`forward`) and Previous failing: in the summary's rows while the summary is
    // shown, else in the tree; the status bar says when there is none.
    void showFailing(bool forward);
    // The commands of the Edit and View menus: the session's evaluation, or the language, changes (a
    // change also when it is the current one), its marks or texts follow, and the selection is shown
    // again.
    void chooseStandard(int index);
    void choosePairs(bool fourPairs);
    void chooseStrictRule(bool strict);
    void chooseDetailedPlots(bool detailed); // the pictures are drawn again, not the whole selection
    void chooseLanguage(Language language);

    Dialogs& m_dialogs;
    QString m_settingsPath;
    std::unique_ptr<Settings> m_settings;
    // The open files, the job over them and the evaluation in force; the tree and the edits that
    // show and change them go before it.
    std::unique_ptr<Session> m_session;
    QSplitter* m_splitter = nullptr;
    ReportTree* m_tree = nullptr;
    TreePanel* m_treePanel = nullptr;
    QTabWidget* m_pages = nullptr;
    std::vector<SelectionPage*> m_pageList; // the pages in the order of their tabs
    ReportPreviewPage* m_reportPage = nullptr;
    SummaryPage* m_summaryPage = nullptr;
    QStatusBar* m_statusBar = nullptr;
    MainMenu* m_menu = nullptr;
    FileOpening* m_opening = nullptr;
    JobCommands* m_jobCommands = nullptr;
    LabelEditing* m_labelEditing = nullptr;
    OpenInPlace* m_openInPlace = nullptr;
    std::unique_ptr<Saving> m_saving;
    CertificateExport* m_certificateExport = nullptr;
    TreeEditing* m_editing = nullptr;
    AboutDialog* m_about = nullptr;
    ManualWindow* m_manual = nullptr;
    TesterLink* m_testerLink = nullptr;
    WindowPlacer* m_placer = nullptr;
    bool m_closed = false; // closed or going: nothing is shown any more
    std::unique_ptr<SelectedNodePages> m_selectedPages;
};

} // namespace kv
