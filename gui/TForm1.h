#pragma once
// The main window: the report tree on the left, the data text, the four pictures and the printable
// report on the pages to the right, the menus, and the window's run-time state.

#include "base/Result.h"
#include "gui/ReportTree.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "present/InterfaceTexts.h"
#include "render/GraphPictures.h"
#include "texts/TextTables.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QAction;
class QDialog;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QPrinter;
class QPrintPreviewWidget;
class QSplitter;
class QStatusBar;
class QTabWidget;

namespace kv {

class Dialogs;
class ImageView;
class TForm2;
class TForm3;
class ReportFetcher;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // `settingsFolder` holds Kabview.ini; empty: the program's folder when it is writable, else the
    // user's configuration folder.
    explicit TForm1(Dialogs& dialogs, const QString& settingsFolder = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls.
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel1 = nullptr;
    ReportTree* TreeView = nullptr;
    QWidget* Panel2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QPlainTextEdit* MemoCableData = nullptr;
    ImageView* ImageWireMap = nullptr;
    ImageView* ImageLength = nullptr;
    ImageView* ImageNEXT = nullptr;
    ImageView* ImageAttenuation = nullptr;
    QPrintPreviewWidget* QuickRep1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Main menu.
    QMenu* File1 = nullptr;
    QAction* GetReport1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* TIAEIAcat5e1 = nullptr;
    QAction* TIAEIAcat61 = nullptr;
    QAction* ISOIECcat31 = nullptr;
    QAction* ISOIECcat41 = nullptr;
    QAction* ISOIECcat51 = nullptr;
    QAction* ISOIECcat5alt1 = nullptr;
    QAction* ISOIECcatC1 = nullptr;
    QAction* ISOIECcatD1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N4paircable1 = nullptr;
    QAction* N2paircable1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Options1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Language1 = nullptr;
    QAction* English1 = nullptr;
    QAction* Russian1 = nullptr;
    QAction* ExpandAll1 = nullptr;
    QAction* CollapseAll1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    // The eight standard items, in the order of the standards.
    std::array<QAction*, STANDARD_COUNT> StandardItems{};

    // Pop-up menus of the tree.
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Move1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Delete1 = nullptr;

    // Titles of the file dialogs, in the interface language.
    QString OpenDialogTitle = QStringLiteral("Open Vantrel report file");
    QString SaveDialogTitle = QStringLiteral("Save Vantrel report file");

    // Run-time state.
    unsigned LanguageIndex = 0; // 0 English, 1 Russian
    bool SettingsChanged = false;
    bool Pairs4 = true;
    int Standard = 0;
    std::string StandardName;
    const CablingStandard* CurrentStandard = &standardAt(0);
    std::span<const LimitPoint> AttenuationLimits;
    std::span<const LimitPoint> NextLimits;
    // Settings texts, kept as the settings file's bytes.
    std::string LanguageName;
    QString ProgramFolder; // ends in '/'
    std::string LastOpenPath;
    std::string LastSavePath;
    std::string LastIP;
    InterfaceTexts Texts; // the data text's phrases and the pictures' captions
    TreeNode* DragSourceNode = nullptr;
    TreeNode* DropTargetNode = nullptr;
    // The pair names of the picture captions; none before start-up and after close.
    std::optional<PairCaptions> PairNames;
    std::optional<PairCaptions> PairLinkNames;
    // The printable report's text: a copy of the data text.
    QStringList QRRichText;
    GraphPictures Pictures;

    // The other windows, created after this one.
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    // Runs the report fetches; waits for them when the window goes.
    ReportFetcher* Fetcher = nullptr;
    // The tester's TFTP port (69); a test's own server listens elsewhere.
    int TesterPort = 69;

    Dialogs& dialogSeam() const { return m_dialogs; }
    QString settingsPath() const;

    // Operations.
    void selectStandard(int index);
    void applyLanguage(Language table);
    void clear();
    void TreeViewChange(QTreeWidgetItem* node);
    // Shows the selected node again (after a change of what it is shown with).
    void rerender();
    void FilesDropped(const QStringList& paths);
    Evaluation currentEvaluation() const;
    Language currentTable() const;

    // Commands.
    void Open1Click();
    void Save1Click();
    void Print1Click();
    void Exit1Click();
    void TIAEIAcat5e1Click() { standardCommand(0); }
    void TIAEIAcat61Click() { standardCommand(1); }
    void ISOIECcat31Click() { standardCommand(2); }
    void ISOIECcat41Click() { standardCommand(3); }
    void ISOIECcat51Click() { standardCommand(4); }
    void ISOIECcat5alt1Click() { standardCommand(5); }
    void ISOIECcatC1Click() { standardCommand(6); }
    void ISOIECcatD1Click() { standardCommand(7); }
    void N4paircable1Click() { pairCommand(true); }
    void N2paircable1Click() { pairCommand(false); }
    void English1Click() { languageCommand(Language::English); }
    void Russian1Click() { languageCommand(Language::Russian); }
    void ExpandAll1Click() { expandFiles(true); }
    void CollapseAll1Click() { expandFiles(false); }
    void About1Click();
    void PageControl1Change(int index);
    void Splitter1Moved();
    // True when the key was consumed.
    bool MemoCableDataKeyDown(QKeyEvent* event);

    // ---- Handlers that the report fetch and tree editing fill in -------------------------------
    // Each is connected already; the code behind it lives in TForm1Link.cpp and TForm1Edit.cpp.
    void GetReport1Click();                       // fetch the newest report file from the tester
    void Options1Click();                         // the Options dialog with the tester's address
    void TreeViewDragOver(QDragMoveEvent* event); // accept or refuse a drag over a node
    void TreeViewDragDrop(QDropEvent* event);     // remember source and target, open PopupMenu1
    void Copy1Click();                            // copy the dragged node into the target's file
    void Move1Click();                            // move the dragged node into the target's file
    void TreeViewMouseUp(QMouseEvent* event);     // right click: open PopupMenu2
    void Delete1Click();                          // delete the selected node
    // ---------------------------------------------------------------------------------------------

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void placeWindow();
    void connectHandlers();
    void FormCreate();
    void FormClose();
    void FormResize();
    void loadSettings();
    Result<void> saveSettings();
    void standardCommand(int index);
    void pairCommand(bool pairs4);
    void setPairMarks();
    void languageCommand(Language table);
    void expandFiles(bool expand);
    void loadFiles(const QStringList& paths);
    void showPictures();
    QSize pageSize() const;

    Dialogs& m_dialogs;
    QString m_settingsFolder;
    std::unique_ptr<QPrinter> m_printer; // the printable report's page, shown on the Report page
    bool m_closed = false;
};

} // namespace kv
