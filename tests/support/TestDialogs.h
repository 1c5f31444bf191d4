/*
 * Implements kv::Dialogs without showing anything by itself. A test fills the answer fields before
 * the window asks; the overrides return them at once and note what they were asked. Titles,
 * folder, filters and offered name keep just the latest call, while criticals, urls and executed
 * grow with each call and are not cleared here.
 */
#pragma once
// Dialogs answered in advance, recording what the window asked.

#include "gui/Dialogs.h"

#include <QDialog>
#include <QUrl>

#include <functional>

struct TestDialogs : kv::Dialogs
{
    struct Box
    {
        QString title;
        QString text;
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
        // metaObject() is virtual, so this names the dialog's own Q_OBJECT class although the
        // parameter is a plain QDialog.
        executed.append(QString::fromLatin1(dialog.metaObject()->className()));
        // onExec runs while the dialog exists, so it can work its widgets and choose the result;
        // calling an empty std::function would throw.
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    QAction* popup(QMenu&, const QPoint&) override { return nullptr; } // dismissed
};
