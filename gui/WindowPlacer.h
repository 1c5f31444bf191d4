#pragma once
// Where the main window stands on the screen: put back where it last stood, within the screens
// there are now, or the first time at its designed size in the middle of the screen; and whether the
// user moved, resized or split it since it was first shown.

#include "settings/SettingsFormat.h"

#include <QObject>
#include <QSize>

#include <optional>

class QMainWindow;
class QSplitter;

namespace kv {

class WindowPlacer : public QObject
{
    Q_OBJECT
public:
    // Places `window`, whose `splitter` holds the tree panel on its left.
    WindowPlacer(QMainWindow& window, QSplitter& splitter);

    // Puts the window where `kept` says it was, kept within the screens, maximised again if it was;
    // without `kept`, gives its central area `designedClient` (the menu and status bars come on
    // top of it) and centres it on its screen with its top left corner on it.
    void place(const std::optional<WindowPlacement>& kept, QSize designedClient);
    // The window is shown: where it stands once laid out on the screen is what a later move,
    // resize or split is told from.
    void noteShown();
    // Where the window stands now when the user moved, resized or split it since it was first
    // shown; none when not, or when it was never shown.
    std::optional<WindowPlacement> moved() const;

private:
    // Where the window stands now, as the settings keep it.
    WindowPlacement current() const;

    QMainWindow& m_window;
    QSplitter& m_splitter;
    std::optional<WindowPlacement> m_kept;   // where the settings said it was
    std::optional<WindowPlacement> m_placed; // where it stood once first shown
};

} // namespace kv
