#pragma once
// The About box: the program's name and version, the maker with a link to its web site.

#include "texts/TextTables.h"

#include <QDialog>
#include <QLabel>

#include <functional>

class QPushButton;

namespace kv {

class Dialogs;

// The maker's web site, opened from the About box.
inline const char* const MAKER_URL = "https://selvika.example";

// A label that reports the mouse entering, leaving and clicking it.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    // The mouse came over the label, left it, or clicked it with the left button.
    void mouseEntered();
    void mouseLeft();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // The box "aboutDialog": the maker's logo "aboutLogo", the name and version "aboutTitle", the
    // maker's link "aboutMakerLink", the maker's line "aboutMakerLine" and the button "aboutOk".
    // `language` gives the window's language each time the box is shown; the link opens through
    // `dialogs`.
    AboutDialog(Dialogs& dialogs, std::function<Language()> language, QWidget* parent = nullptr);

protected:
    // Every showing writes the caption and the name line in the language of the moment.
    void showEvent(QShowEvent* event) override;

private:
    void underlineLink(bool hovered);

    Dialogs& m_dialogs;
    std::function<Language()> m_language;
    QLabel* m_title;
    LinkLabel* m_link;
};

} // namespace kv
