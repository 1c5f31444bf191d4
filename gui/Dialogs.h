#pragma once
// The file dialogs, message boxes, modal dialogs and the desktop's browser, behind one interface,
// so that the window's commands can be driven without a person at the screen.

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
    // A question answered with Yes or No; true for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // An error box; returns when it is closed.
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
    // A message box; returns when it is closed.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // Opens a web address in the desktop's browser; a failure is not reported.
    virtual void openUrl(const QUrl& url) = 0;
    // Shows a modal dialog and returns its result code.
    virtual int exec(QDialog& dialog) = 0;
    // Shows a pop-up menu at the screen position `pos` until it closes; returns the item chosen, which
    // has been triggered already, or null when the menu was dismissed.
    virtual QAction* popup(QMenu& menu, const QPoint& pos) = 0;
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
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    void critical(QWidget* parent, const QString& title, const QString& text) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void openUrl(const QUrl& url) override;
    int exec(QDialog& dialog) override;
    QAction* popup(QMenu& menu, const QPoint& pos) override;
};

} // namespace kv
