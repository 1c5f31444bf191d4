#pragma once
// A menu whose checkable items show either a tick or a radio dot; the program sets which item is
// marked, no action group decides it.

#include <QMenu>

namespace kv {

class MarkedMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

    // Makes `action` a checkable item drawn with a radio dot.
    static void setRadio(QAction* action);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace kv
