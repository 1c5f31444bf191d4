#pragma once
// The manual window (Help, Manual, F1): the kabview(1) manual page in the interface language as the
// build rendered it, in a window of its own beside the main window.

#include "texts/TextTables.h"

#include <QByteArrayView>
#include <QDialog>
#include <QString>

#include <optional>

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

    // Shows the window in `language` (its title, button and page: the English or the Russian
    // manual), raised above the main window; the page is read again when its language changes.
    void showIn(Language language);

    // The page's text as shown, without its marks; empty until first shown.
    QString text() const;

private:
    QTextBrowser* m_page;
    QPushButton* m_close;
    std::optional<Language> m_pageLanguage; // the language of the page shown, none before the first
};

} // namespace kv
