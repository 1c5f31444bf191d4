#pragma once
// The About box: the program's name and version, the maker with a link to its web site.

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
    void mouseEntered();
    void mouseLeft();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // `languageIndex` gives the main window's language each time the box is shown.
    TForm2(Dialogs& dialogs, std::function<unsigned()> languageIndex, QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    LinkLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

    void FormShow();
    void Label2MouseEnter();
    void Label2MouseLeave();
    void Label2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dialogs& m_dialogs;
    std::function<unsigned()> m_languageIndex;
};

} // namespace kv
