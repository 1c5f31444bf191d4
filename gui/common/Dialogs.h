#pragma once
// The file dialogs, message boxes, modal dialogs and the desktop's browser, behind one interface,
// so that the window's commands can be driven without a person at the screen. Every word of the
// message boxes and file dialogs comes from the language tables, their buttons' too.

#include "texts/TextTables.h"

#include <QString>
#include <QStringList>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QUrl;
class QWidget;

namespace kv {

struct SaveAnswer
{
    QString fileName;    // empty when the user cancelled
    int filterIndex = 0; // the chosen filter choice, counted from 1
};

// A message box: its kind (the icon), caption, words and buttons from left to right.
struct Message
{
    enum class Kind
    {
        Question,
        Error,
        Information
    };
    Kind kind = Kind::Information;
    QString title;
    QString text;
    QStringList buttons;
    int defaultButton = 0; // the one Enter chooses
    int escapeButton = 0;  // the one Esc and the box's close button choose
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Files chosen to open, in the dialog's order; empty when cancelled. `filters` are Qt name filters.
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                         const QStringList& filters) = 0;
    // The file name to save to, offered `fileName` first; the first filter is preselected.
    virtual SaveAnswer getSaveFileName(QWidget* parent, const QString& title, const QString& fileName,
                                       const QStringList& filters) = 0;
    // Shows `message` until the user chooses; the index of the button chosen in message.buttons.
    virtual int showMessage(QWidget* parent, const Message& message) = 0;
    // Opens a web address in the desktop's browser; a failure is not reported.
    virtual void openUrl(const QUrl& url) = 0;
    // Shows a modal dialog and returns its result code.
    virtual int exec(QDialog& dialog) = 0;
    // Shows a pop-up menu at the screen position `pos` until it closes; returns the item chosen, which
    // has been triggered already, or null when the menu was dismissed.
    virtual QAction* popup(QMenu& menu, const QPoint& pos) = 0;

    // The language of the buttons and of the file dialogs' own words; English until the window says.
    Language language() const { return m_language; }
    void setLanguage(Language language) { m_language = language; }

    // A question answered with Yes or No (the default, and Esc); true for Yes.
    bool question(QWidget* parent, const QString& title, const QString& text);
    // An error box with an OK button; returns when it is closed.
    void critical(QWidget* parent, const QString& title, const QString& text);
    // A message box with an OK button; returns when it is closed.
    void information(QWidget* parent, const QString& title, const QString& text);

private:
    Language m_language = Language::English;
};

// The real dialogs: Qt's file dialogs and message boxes, QDesktopServices for addresses.
class QtDialogs : public Dialogs
{
public:
    // Each as Dialogs says, shown on the screen.
    QStringList getOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                 const QStringList& filters) override;
    SaveAnswer getSaveFileName(QWidget* parent, const QString& title, const QString& fileName,
                               const QStringList& filters) override;
    int showMessage(QWidget* parent, const Message& message) override;
    void openUrl(const QUrl& url) override;
    int exec(QDialog& dialog) override;
    QAction* popup(QMenu& menu, const QPoint& pos) override;
};

} // namespace kv
