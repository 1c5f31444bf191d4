// The main window's controls and menus as the form lays them out.

#include "gui/ImageView.h"
#include "gui/MarkedMenu.h"
#include "render/ReportPrinter.h"
#include "gui/TForm1.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// Size of the central area without menu bar and status bar. buildControls splits the width between
// the panels, and placeWindow adds the heights of the two bars.
constexpr int CLIENT_WIDTH = 1153;
constexpr int CLIENT_HEIGHT = 616;
constexpr int PANEL1_WIDTH = 157;

// Hands back the same pointer with its own type, so that a control can be created, named and
// stored in one expression.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Wraps a control in a page that it fills to the edges. The layout makes the page the parent of
// the content; the page itself has no parent until addTab takes it over.
QWidget* page(const char* name, QWidget* content)
{
    auto* page = named(new QWidget, name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return page;
}

// The menu owns the action it creates here. Without a shortcut argument the key sequence is empty
// and the item answers to no key.
QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = named(menu->addAction(caption), name);
    action->setShortcut(shortcut);
    return action;
}

// A menu and the action that represents it in its parent menu are separate objects, so the action
// gets a name of its own: for "File1" it is "File1Item".
QMenu* menu(QWidget* parent, const char* name, const QString& caption)
{
    auto* menu = named(new MarkedMenu(caption, parent), name);
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Item"));
    return menu;
}

} // namespace

// Has to run before placeWindow, which asks StatusBar1 for its height.
void TForm1::buildControls()
{
    QFont formFont = font();
    formFont.setPixelSize(11);
    setFont(formFont);

    Splitter1 = named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setHandleWidth(4);
    // Keeps the user from dragging the handle until one panel disappears.
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);

    Panel1 = named(new QWidget, "Panel1");
    auto* panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    TreeView = new ReportTree(Panel1);
    panel1Layout->addWidget(TreeView);

    Panel2 = named(new QWidget, "Panel2");
    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = named(new QTabWidget(Panel2), "PageControl1");
    panel2Layout->addWidget(PageControl1);

    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    // When the window grows, the extra width goes to the pages and the tree keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The right panel gets what the tree and the handle leave over: 1153 - 157 - 4 = 992 pixels.
    Splitter1->setSizes({PANEL1_WIDTH, CLIENT_WIDTH - PANEL1_WIDTH - Splitter1->handleWidth()});

    MemoCableData = named(new QPlainTextEdit, "MemoCableData");
    MemoCableData->setReadOnly(true);
    MemoCableData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoCableData->setAcceptDrops(false); // files dropped here go to the window
    // Lets the window's eventFilter see the memo's events before the memo handles them.
    MemoCableData->installEventFilter(this);

    ImageWireMap = named(new ImageView, "ImageWireMap");
    ImageLength = named(new ImageView, "ImageLength");
    ImageNEXT = named(new ImageView, "ImageNEXT");
    ImageAttenuation = named(new ImageView, "ImageAttenuation");

    // The preview widget works on this printer but does not own it, so the printer is created and
    // prepared first and stays in m_printer.
    m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    prepareReportPrinter(*m_printer);
    QuickRep1 = named(new QPrintPreviewWidget(m_printer.get()), "QuickRep1");
    QuickRep1->setAcceptDrops(false);

    TabSheet1 = page("TabSheet1", MemoCableData);
    TabSheet2 = page("TabSheet2", ImageWireMap);
    TabSheet3 = page("TabSheet3", ImageLength);
    TabSheet4 = page("TabSheet4", ImageNEXT);
    TabSheet5 = page("TabSheet5", ImageAttenuation);
    TabSheet6 = page("TabSheet6", QuickRep1);
    // The order of these calls fixes the page indexes, from 0 for the data text to 5 for the
    // report. Moving a tab changes the index that belongs to it.
    PageControl1->addTab(TabSheet1, QStringLiteral("Data"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Wire map"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Length"));
    PageControl1->addTab(TabSheet4, QStringLiteral("NEXT"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Attenuation"));
    PageControl1->addTab(TabSheet6, QStringLiteral("Report"));
    PageControl1->setCurrentIndex(0);

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    setStatusBar(StatusBar1);
}

void TForm1::buildMenus()
{
    QMenuBar* bar = named(menuBar(), "MainMenu1");

    File1 = menu(this, "File1", QStringLiteral("File"));
    GetReport1 = item(File1, "GetReport1", QStringLiteral("Get report"), QKeySequence(Qt::CTRL | Qt::Key_G));
    Open1 = item(File1, "Open1", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = item(File1, "Save1", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Print1 = item(File1, "Print1", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Esc is a shortcut of the whole window, as the action is also added to the window at the end
    // of this method.
    Exit1 = item(File1, "Exit1", QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape));

    Edit1 = menu(this, "Edit1", QStringLiteral("Edit"));
    // Object names by standard index. This table, the radio table below and standardAt must keep
    // the same order, or an item would carry the name or mark of another standard.
    static constexpr const char* standardNames[STANDARD_COUNT] = {
        "TIAEIAcat5e1", "TIAEIAcat61",    "ISOIECcat31", "ISOIECcat41",
        "ISOIECcat51",  "ISOIECcat5alt1", "ISOIECcatC1", "ISOIECcatD1"};
    // Standards 2, 3 and 6 show a tick, the others a radio dot.
    static constexpr bool radio[STANDARD_COUNT] = {true, true, false, false, true, true, false, true};
    // The loop index is the standard's index. For i = 2 the item is named "ISOIECcat31", takes its
    // caption from standardAt(2), gets no radio mark and lands in StandardItems[2], which matches
    // the index that ISOIECcat31Click passes on.
    for (int i = 0; i < STANDARD_COUNT; ++i) {
        QAction* action = item(Edit1, standardNames[i], QString::fromUtf8(standardAt(i).menuCaption));
        action->setCheckable(true);
        if (radio[i])
            MarkedMenu::setRadio(action);
        StandardItems[std::size_t(i)] = action;
    }
    // The named members point to the same actions as the array, so a change made through one is
    // seen through the other.
    TIAEIAcat5e1 = StandardItems[0];
    TIAEIAcat61 = StandardItems[1];
    ISOIECcat31 = StandardItems[2];
    ISOIECcat41 = StandardItems[3];
    ISOIECcat51 = StandardItems[4];
    ISOIECcat5alt1 = StandardItems[5];
    ISOIECcatC1 = StandardItems[6];
    ISOIECcatD1 = StandardItems[7];
    // Agrees with the initial state of the window, where Standard is 0 and CurrentStandard points
    // to standard 0.
    TIAEIAcat5e1->setChecked(true);
    N2 = named(Edit1->addSeparator(), "N2");
    N4paircable1 = item(Edit1, "N4paircable1", QStringLiteral("4-pair cable"));
    N2paircable1 = item(Edit1, "N2paircable1", QStringLiteral("2-pair cable"));
    MarkedMenu::setRadio(N4paircable1);
    MarkedMenu::setRadio(N2paircable1);
    N1 = named(Edit1->addSeparator(), "N1");
    Options1 = item(Edit1, "Options1", QStringLiteral("Options"));

    View1 = menu(this, "View1", QStringLiteral("View"));
    // Being a child of View1 does not yet show the submenu; addMenu does that. It is called before
    // the other View items are created, so Language stands first.
    Language1 = menu(View1, "Language1", QStringLiteral("Language"));
    View1->addMenu(Language1);
    English1 = item(Language1, "English1", QStringLiteral("English"));
    Russian1 = item(Language1, "Russian1", QStringLiteral("Russian"));
    ExpandAll1 = item(View1, "ExpandAll1", QStringLiteral("Expand All"), QKeySequence(Qt::CTRL | Qt::Key_E));
    CollapseAll1 =
        item(View1, "CollapseAll1", QStringLiteral("Collapse All"), QKeySequence(Qt::CTRL | Qt::Key_D));

    Help1 = menu(this, "Help1", QStringLiteral("Help"));
    About1 = item(Help1, "About1", QStringLiteral("About"), QKeySequence(Qt::CTRL | Qt::Key_H));

    for (QMenu* menu : {File1, Edit1, View1, Help1})
        bar->addMenu(menu);

    // The two pop-up menus stay off the menu bar. TreeViewDragDrop opens the first and
    // TreeViewMouseUp the second, each at the pointer's position.
    PopupMenu1 = menu(this, "PopupMenu1", QString());
    Copy1 = item(PopupMenu1, "Copy1", QStringLiteral("Copy"));
    Move1 = item(PopupMenu1, "Move1", QStringLiteral("Move"));
    PopupMenu2 = menu(this, "PopupMenu2", QString());
    Delete1 = item(PopupMenu2, "Delete1", QStringLiteral("Delete"));

    // The shortcuts work wherever the focus is in the window, the menus closed.
    for (QAction* action : {GetReport1, Open1, Save1, Print1, Exit1, ExpandAll1, CollapseAll1, About1})
        addAction(action);
}

// Needs the menus and the status bar to exist, since their size hints enter the height. The window
// is then centred in the part of the screen that the desktop leaves free: with a free width of
// 1920 pixels starting at 0, the centre is 959 and the left edge lands at 959 - 576 = 383. Without
// a screen the position stays as it was.
void TForm1::placeWindow()
{
    // The central area gets the form's client size; the menu and status bars come on top of it.
    resize(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height() + StatusBar1->sizeHint().height());
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

} // namespace kv
