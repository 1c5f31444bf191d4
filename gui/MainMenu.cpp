/*
 * Turns the window's table of commands into QActions and keeps them in m_items, the one list that
 * later calls search. The constructor makes the five menus first, since menuOf() hands out their
 * pointers while the commands are placed. Afterwards the mark and history methods find an item by
 * its object name, while captions, job state and the pop-up's items are handled by walking the
 * list and looking at each item's key, traits or place.
 */
#include "gui/MainMenu.h"

#include "gui/common/MarkedMenu.h"
#include "gui/common/Mnemonics.h"
#include "model/Standards.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <tuple>

namespace kv {

namespace {

// Made without a title: the caption comes from showCaptions(), which sets the text of the menu's
// own action.
QMenu* menu(QWidget* parent, const char* name)
{
    auto* menu = new MarkedMenu(QString(), parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The table keys of the menus' own captions.
constexpr const char* MENU_KEYS[] = {"MENU_FILE", "MENU_EDIT", "MENU_VIEW", "MENU_LANGUAGE", "MENU_HELP"};

} // namespace

MainMenu::MainMenu(QMainWindow& window, const std::vector<MenuCommand>& commands) : QObject(&window)
{
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    m_file = menu(&window, "menuFile");
    m_edit = menu(&window, "menuEdit");
    m_view = menu(&window, "menuView");
    m_language = menu(m_view, "menuLanguage");
    m_view->addMenu(m_language);
    m_help = menu(&window, "menuHelp");
    for (QMenu* m : {m_file, m_edit, m_view, m_help})
        bar->addMenu(m);

    m_items.reserve(commands.size());
    for (const MenuCommand& command : commands) {
        // No menu here means a pop-up item: its action is made with this object as parent, and
        // nodeMenuItems() hands it out later.
        QMenu* menu = menuOf(command.place);
        if (menu && (command.traits & ITEM_SEPARATED))
            menu->addSeparator();
        QAction* action = menu ? menu->addAction(command.caption) : new QAction(command.caption, this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcuts(command.shortcuts);
        if (command.traits & ITEM_CHECKABLE)
            action->setCheckable(true);
        if (command.traits & ITEM_RADIO)
            MarkedMenu::setRadio(action);
        // The shortcuts work wherever the focus is in the window, the menus closed.
        if (!command.shortcuts.isEmpty())
            window.addAction(action);
        // The callback is copied into the connection, so the table of commands may be a temporary
        // that is gone after construction. Marking an item later with setChecked() does not emit
        // triggered, so a mark never runs its command.
        connect(action, &QAction::triggered, this, [chosen = command.chosen] { chosen(); });
        m_items.push_back({action, command.place, command.textKey, command.traits});
    }
    // The window measures the menu bar before it applies its language: it is never empty.
    showCaptions(Language::English);
    enableJobItems(false);
}

QMenu* MainMenu::menuOf(MenuPlace place) const
{
    switch (place) {
    case MenuPlace::FileMenu:
        return m_file;
    case MenuPlace::EditMenu:
        return m_edit;
    case MenuPlace::ViewMenu:
        return m_view;
    case MenuPlace::LanguageMenu:
        return m_language;
    case MenuPlace::HelpMenu:
        return m_help;
    case MenuPlace::NodePopup:
        break;
    }
    return nullptr;
}

// The first item with the name wins, and an unknown name gives nullptr, which check() and
// showHistory() pass over quietly. A misspelt name therefore shows up only as a mark that does not
// change.
QAction* MainMenu::item(const QByteArray& name) const
{
    for (const Item& item : m_items)
        if (name == item.action->objectName().toLatin1())
            return item.action;
    return nullptr;
}

void MainMenu::retranslate(Language language)
{
    showCaptions(language);
    markLanguage(language);
}

void MainMenu::showCaptions(Language language)
{
    // The order must match MENU_KEYS, because the index pairs each menu with its key: index 3 is
    // the language menu and MENU_LANGUAGE.
    const QMenu* menus[] = {m_file, m_edit, m_view, m_language, m_help};
    for (std::size_t i = 0; i < std::size(menus); ++i)
        menus[i]->menuAction()->setText(loadText(MENU_KEYS[i], language));
    for (const Item& item : m_items)
        if (item.textKey)
            item.action->setText(loadText(item.textKey, language));
}

void MainMenu::showHistory(const QString& undoText, bool canUndo, const QString& redoText, bool canRedo)
{
    // The tuples hold references to the caller's strings, which is enough because they are used
    // only within this call.
    const std::tuple<const char*, const QString&, bool> items[] = {{"actionUndo", undoText, canUndo},
                                                                   {"actionRedo", redoText, canRedo}};
    for (const auto& [name, text, enabled] : items)
        if (QAction* action = item(name)) {
            action->setText(text);
            action->setEnabled(enabled);
        }
    assignMnemonics(*m_edit); // the new captions' letters
}

void MainMenu::check(const QByteArray& name, bool checked)
{
    if (QAction* action = item(name))
        action->setChecked(checked);
}

void MainMenu::markStandard(int index)
{
    // With index 2, "actionStandard2" is checked and the others are unchecked. An index outside 0
    // to STANDARD_COUNT - 1 leaves no standard checked.
    for (int i = 0; i < STANDARD_COUNT; ++i)
        check("actionStandard" + QByteArray::number(i), i == index);
}

void MainMenu::markPairs(bool fourPairs)
{
    check("actionFourPairs", fourPairs);
    check("actionTwoPairs", !fourPairs);
}

void MainMenu::markDetailedPlots(bool detailed)
{
    check("actionDetailedPlots", detailed);
}

void MainMenu::markLanguage(Language language)
{
    check("actionEnglish", language == Language::English);
    check("actionRussian", language == Language::Russian);
}

void MainMenu::markStrictRule(bool strict)
{
    check("actionStrictRule", strict);
}

void MainMenu::enableJobItems(bool jobOpen)
{
    // Items without the job trait are left as they are, so Undo and Redo keep the state
    // showHistory() gave them unless the table gives them that trait.
    for (const Item& item : m_items)
        if (item.traits & ITEM_JOB)
            item.action->setEnabled(jobOpen);
}

std::vector<QAction*> MainMenu::nodeMenuItems() const
{
    std::vector<QAction*> items;
    for (const Item& item : m_items)
        if (item.place == MenuPlace::NodePopup)
            items.push_back(item.action);
    return items;
}

} // namespace kv
