/*
 * Marks actions with a dynamic property in setRadio() and reads it back when an item's style is
 * prepared, turning the tick into a radio dot.
 */
#include "gui/common/MarkedMenu.h"

#include <QAction>
#include <QStyleOptionMenuItem>

namespace kv {

namespace {
constexpr const char* RADIO = "kabviewRadio";
}

void MarkedMenu::setRadio(QAction* action)
{
    action->setCheckable(true);
    action->setProperty(RADIO, true);
}

void MarkedMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    if (action->isCheckable() && action->property(RADIO).toBool())
        option->checkType = QStyleOptionMenuItem::Exclusive;
}

} // namespace kv
