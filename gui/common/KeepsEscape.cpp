/*
 * Installs an event filter on one widget that claims a plain Esc before shortcuts can act on it,
 * then either calls a handler on the key press or lets the widget have it.
 */
#include "gui/common/KeepsEscape.h"

#include <QKeyEvent>
#include <QWidget>

namespace kv {

namespace {

// The cast is valid only for key events, so callers test the event type first.
bool isPlainEscape(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

class EscapeKeeper : public QObject
{
public:
    EscapeKeeper(QObject* parent, std::function<void()> onEscape)
        : QObject(parent), m_onEscape(std::move(onEscape))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Claiming the key before the shortcuts are asked makes it a key press of the widget.
        if (event->type() == QEvent::ShortcutOverride && isPlainEscape(event)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isPlainEscape(event) && m_onEscape) {
            m_onEscape();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEscape;
};

} // namespace

// The widget is the filter's parent and deletes it, so nobody else has to hold it.
void keepEscape(QWidget& widget, std::function<void()> onEscape)
{
    widget.installEventFilter(new EscapeKeeper(&widget, std::move(onEscape)));
}

} // namespace kv
