#pragma once
// Dialogs answered in advance, recording what the window asked: the window's dialog seam for tests.

#include "gui/Dialogs.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPoint>
#include <QUrl>

#include <functional>

struct FakeDialogs : kv::Dialogs
{
    struct Box
    {
        QString title;
        QString text;
    };
    struct Popup
    {
        QString menu; // objectName of the menu shown
        QPoint at;    // where, on the screen
    };

    QStringList openAnswer; // empty: cancelled
    QString openTitle;
    QString openFolder;
    QStringList openFilters;
    kv::SaveAnswer saveAnswer;
    QString saveTitle;
    QString saveOffered;
    bool questionAnswer = true;
    int questions = 0;
    QList<Box> criticals;
    QList<QUrl> urls;
    std::function<int(QDialog&)> onExec; // default: the dialog is closed at once
    QStringList executed;                // class names of the dialogs shown
    QString choose;                      // the item a pop-up menu gets chosen; none: dismissed
    QList<Popup> popups;

    QStringList getOpenFileNames(QWidget*, const QString& title, const QString& folder,
                                 const QStringList& filters) override
    {
        openTitle = title;
        openFolder = folder;
        openFilters = filters;
        return openAnswer;
    }
    kv::SaveAnswer getSaveFileName(QWidget*, const QString& title, const QString& fileName,
                                   const QStringList&) override
    {
        saveTitle = title;
        saveOffered = fileName;
        return saveAnswer;
    }
    bool question(QWidget*, const QString&, const QString&) override
    {
        ++questions;
        return questionAnswer;
    }
    void critical(QWidget*, const QString& title, const QString& text) override
    {
        criticals.append({title, text});
    }
    void information(QWidget*, const QString&, const QString&) override {}
    void openUrl(const QUrl& url) override { urls.append(url); }
    int exec(QDialog& dialog) override
    {
        executed.append(QString::fromLatin1(dialog.metaObject()->className()));
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    QAction* popup(QMenu& menu, const QPoint& pos) override
    {
        popups.append({menu.objectName(), pos});
        for (QAction* action : menu.actions())
            if (!choose.isEmpty() && action->objectName() == choose) {
                action->trigger();
                return action;
            }
        return nullptr;
    }
};
