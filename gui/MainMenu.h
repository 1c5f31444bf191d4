#pragma once
// The main window's menu bar: File, Edit, View and Help, built from the window's table of commands
// (each item's name, shortcuts, caption and what choosing it does), in the interface language, with
// the marks of the chosen standard, pair count, language and options.

#include "texts/TextTables.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace kv {

// The menu a command's item stands in.
enum class MenuPlace : std::uint8_t
{
    FileMenu,
    EditMenu,
    ViewMenu,
    LanguageMenu, // the submenu at the top of View
    HelpMenu,
    NodePopup, // the tree's pop-up menu
};

// How a command's item looks and when it is enabled, beyond its caption.
enum MenuItemTrait : unsigned
{
    ITEM_CHECKABLE = 0x1, // shows a tick while checked
    ITEM_RADIO = 0x2,     // shows a radio dot in place of the tick
    ITEM_JOB = 0x4,       // enabled only while a job is open
    ITEM_SEPARATED = 0x8, // a separator stands before it in its menu
};

// One command of the menu. An item with a shortcut takes it wherever the focus is in the window.
struct MenuCommand
{
    MenuPlace place;
    QByteArray name;               // the item's objectName, "actionOpen"
    QList<QKeySequence> shortcuts; // the first is the one the menu shows
    const char* textKey;           // the caption's key in the language tables; nullptr: `caption`
    std::function<void()> chosen;  // what choosing the item does
    unsigned traits = 0;           // MenuItemTrait bits
    QString caption = QString();   // the caption in every language when there is no `textKey`
};

class MainMenu : public QObject
{
    Q_OBJECT
public:
    // Fills the menu bar of `window` with the menus "menuFile", "menuEdit", "menuView" (with the
    // submenu "menuLanguage") and "menuHelp", and each of `commands` as an item of its place, in the
    // order given, with English captions until retranslate(). No job items are enabled at first.
    MainMenu(QMainWindow& window, const std::vector<MenuCommand>& commands);

    // Every caption that has a key, in `language`, and the mark of that language; the other items
    // keep theirs, and Undo and Redo take what showHistory gives.
    void retranslate(Language language);
    // The captions of "actionUndo" and "actionRedo", each enabled only when there is something to
    // undo or redo.
    void showHistory(const QString& undoText, bool canUndo, const QString& redoText, bool canRedo);
    // Checks the item "actionStandard<index>" and unchecks the other standards.
    void markStandard(int index);
    // Checks "actionFourPairs" or "actionTwoPairs" and unchecks the other.
    void markPairs(bool fourPairs);
    // Ticks "actionDetailedPlots" when the picture pages show them.
    void markDetailedPlots(bool detailed);
    // Marks the item of the interface language and unmarks the other.
    void markLanguage(Language language);
    // Ticks "actionStrictRule" when it decides the verdicts.
    void markStrictRule(bool strict);
    // Enables the items that act on an open job, or disables them with no job open.
    void enableJobItems(bool jobOpen);
    // The items the tree's pop-up menu offers, in the order of the commands.
    std::vector<QAction*> nodeMenuItems() const;

private:
    // Every caption that has a key, in `language`.
    void showCaptions(Language language);
    // The menu of `place`; nullptr for the pop-up's items, which stand in no menu of the bar.
    QMenu* menuOf(MenuPlace place) const;
    // The item named `name`; every name the marks use is in the window's table.
    QAction* item(const QByteArray& name) const;
    // Checks or unchecks the item named `name`.
    void check(const QByteArray& name, bool checked);

    struct Item
    {
        QAction* action;
        MenuPlace place;
        const char* textKey;
        unsigned traits;
    };
    QMenu* m_file;
    QMenu* m_edit;
    QMenu* m_view;
    QMenu* m_language;
    QMenu* m_help;
    std::vector<Item> m_items; // in the order of the commands
};

} // namespace kv
