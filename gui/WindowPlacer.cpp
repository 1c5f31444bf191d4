/*
 * Restores the main window's rectangle, maximised state and splitter from kept settings, or sizes
 * and centres it when there are none. Once the window is shown, noteShown() takes a baseline, and
 * moved() compares the present state with it, so moved() has nothing to report until that baseline
 * exists. Both sides of the comparison come from current().
 */
#include "gui/WindowPlacer.h"

#include "gui/ScreenFit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace kv {

WindowPlacer::WindowPlacer(QMainWindow& window, QSplitter& splitter)
    : QObject(&window), m_window(window), m_splitter(splitter)
{
}

void WindowPlacer::place(const std::optional<WindowPlacement>& kept, QSize designedClient)
{
    // Kept for current(), which falls back on it while the window is maximised.
    m_kept = kept;
    if (kept) {
        QList<QRect> screens;
        for (const QScreen* s : QGuiApplication::screens())
            screens.append(s->availableGeometry());
        const QRect frame(kept->left, kept->top, kept->width, kept->height);
        const QRect fitted = fitWithin(frame, screenFor(frame, screens));
        m_window.resize(fitted.size());
        m_window.move(fitted.topLeft());
        // The panes share what the handle leaves: a width of 1000 with a tree of 250 and a handle
        // of 5 gives 250 and 745.
        m_splitter.setSizes({kept->treeWidth, fitted.width() - kept->treeWidth - m_splitter.handleWidth()});
        if (kept->maximized)
            m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
        return;
    }
    m_window.resize(designedClient.width(), designedClient.height() +
                                                m_window.menuBar()->sizeHint().height() +
                                                m_window.statusBar()->sizeHint().height());
    if (QScreen* s = m_window.screen()) {
        const QRect area = s->availableGeometry();
        const QPoint centred = area.center() - QPoint(m_window.width() / 2, m_window.height() / 2);
        // A screen smaller than the window still shows its top left corner, the caption with it.
        m_window.move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
    }
}

void WindowPlacer::noteShown()
{
    // Only a move, resize or split by the user after the window is laid out on the screen counts.
    if (!m_placed)
        QTimer::singleShot(0, this, [this] {
            // Calls made before the event loop runs each queue a timer; the first to fire sets the
            // baseline and the others must not replace it.
            if (!m_placed)
                m_placed = current();
        });
}

std::optional<WindowPlacement> WindowPlacer::moved() const
{
    if (!m_placed)
        return std::nullopt;
    if (const WindowPlacement now = current(); !(now == *m_placed))
        return now;
    return std::nullopt;
}

WindowPlacement WindowPlacer::current() const
{
    // A maximised window keeps the place it goes back to.
    WindowPlacement now =
        m_window.isMaximized()
            ? m_kept.value_or(m_placed.value_or(WindowPlacement{}))
            : WindowPlacement{
                  m_window.pos().x(), m_window.pos().y(), m_window.width(), m_window.height(), false, 0};
    now.maximized = m_window.isMaximized();
    // value(0) gives 0 rather than failing if the splitter has no panes.
    now.treeWidth = m_splitter.sizes().value(0);
    return now;
}

} // namespace kv
