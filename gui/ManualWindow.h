#pragma once
// The manual window (Help, Manual, F1): the kabview(1) manual page as the build rendered it, in a
// window of its own beside the main window.

#include "texts/TextTables.h"

#include <QByteArrayView>
#include <QDialog>
#include <QString>

class QPushButton;
class QTextBrowser;

namespace kv {

// The text of a manual page as groff writes it for a terminal with overstriking ("X\bX" a bold
// letter, "_\bX" an underlined one), as HTML: bold and italic runs in a preformatted block, the
// rest escaped.
QString manualHtml(QByteArrayView overstruck);

class ManualWindow : public QDialog
{
    Q_OBJECT
public:
    // The window "manualWindow" with the page in "manualText" and the button "manualClose"; it
    // stays open beside the main window until closed (Esc or the button).
    explicit ManualWindow(QWidget* parent = nullptr);

    // Shows the window in `language` (its title and button; the page is English), raised above the
    // main window, with the page read when first shown.
    void showIn(Language language);

    // The page's text as shown, without its marks; empty until first shown.
    QString text() const;

private:
    QTextBrowser* m_page;
    QPushButton* m_close;
    bool m_filled = false;
};

} // namespace kv
