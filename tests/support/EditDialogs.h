#pragma once
// The test dialogs, with pop-up menus answered in advance: the item named `choose` is chosen, any other
// name dismisses the menu.

#include "tests/support/TestDialogs.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

struct EditDialogs : TestDialogs
{
    struct Popup
    {
        QString menu; // objectName of the menu shown
        QPoint at;    // where, on the screen
    };

    QString choose;
    QList<Popup> popups;

    QAction* popup(QMenu& menu, const QPoint& pos) override
    {
        popups.append({menu.objectName(), pos});
        for (QAction* action : menu.actions())
            if (!choose.isEmpty() && action->objectName() == choose) {
                action->trigger();
                return action;
            }
        return nullptr;
    }
};
