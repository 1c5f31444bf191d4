#include "gui/common/EscapeCancels.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kv {

namespace {

bool isPlainEscape(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

EscapeCancels::EscapeCancels(QWidget& window, std::function<void()> cancel, QObject* parent)
    : QObject(parent), m_window(window), m_cancel(std::move(cancel))
{
}

EscapeCancels::~EscapeCancels()
{
    setOn(false);
}

void EscapeCancels::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool EscapeCancels::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in a dialog over the window is the dialog's.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!isPlainEscape(event) || !widget || widget->window() != &m_window)
        return QObject::eventFilter(watched, event);
    // Taken before the Exit item's shortcut sees it; the key press itself cancels.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_cancel();
    return true;
}

} // namespace kv
