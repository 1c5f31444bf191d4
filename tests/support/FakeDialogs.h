#pragma once
// Dialogs answered in advance, recording what the window asked: the window's dialog seam for tests.

#include "gui/common/Dialogs.h"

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
    QList<kv::SaveAnswer> saveAnswers; // taken in turn before saveAnswer
    QString saveTitle;
    QString saveOffered;
    QStringList savesOffered;    // every name offered, in turn
    QList<kv::Message> messages; // every message box shown, in turn
    QList<int> answers;          // the buttons chosen, in turn; when none is left, a question gets
    bool questionAnswer = true;  // its first button (Yes, Save) for true and its second for false,
    int questions = 0;           // any other box its first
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
        savesOffered.append(fileName);
        return saveAnswers.isEmpty() ? saveAnswer : saveAnswers.takeFirst();
    }
    int showMessage(QWidget*, const kv::Message& message) override
    {
        messages.append(message);
        if (message.kind == kv::Message::Kind::Error)
            criticals.append({message.title, message.text});
        if (message.kind != kv::Message::Kind::Question)
            return answers.isEmpty() ? 0 : answers.takeFirst();
        ++questions;
        return answers.isEmpty() ? (questionAnswer ? 0 : 1) : answers.takeFirst();
    }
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
