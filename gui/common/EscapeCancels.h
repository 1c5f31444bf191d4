#pragma once
// While something long runs in the window (a fetch, a load), Esc cancels it rather than ending the
// program through the Exit item's shortcut.

#include <QObject>

#include <functional>

class QWidget;

namespace kv {

class EscapeCancels : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of `window`; while on, a plain Esc there (not in a dialog over it) calls
    // `cancel` and goes no further.
    EscapeCancels(QWidget& window, std::function<void()> cancel, QObject* parent = nullptr);
    ~EscapeCancels() override;

    // Turns the watch on or off; off at first.
    void setOn(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<void()> m_cancel;
    bool m_on = false;
};

} // namespace kv
