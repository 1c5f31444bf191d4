#pragma once
// Finding the window's widgets and actions by their objectName and using them as a user would.

#include "gui/common/Mnemonics.h"
#include "gui/files/FileOpening.h"
#include "gui/job/JobCommands.h"
#include "gui/pages/DataTextView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

namespace kv::test {

// The object of type T named `name` under `root` (or `root` itself); the test program stops with
// a message when there is none, as a misspelt name is a fault of the test.
template <typename T = QWidget> T* findNamed(const QObject* root, const QString& name)
{
    if (auto* self = qobject_cast<T*>(const_cast<QObject*>(root)); self && root->objectName() == name)
        return self;
    T* found = root->findChild<T*>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// The caption of a menu item or a menu as the user reads it, without its mnemonic mark.
inline QString caption(const QAction* action)
{
    return withoutMnemonic(action->text());
}
inline QString caption(const QMenu* menu)
{
    return withoutMnemonic(menu->title());
}

// Triggers the action named `name`, as choosing it in its menu does.
inline void trigger(const QObject* root, const QString& name)
{
    findNamed<QAction>(root, name)->trigger();
}

// The Data page's text, line by line.
inline QStringList dataLines(const QObject* window)
{
    return findNamed<DataTextView>(window, QStringLiteral("dataText"))->text().split(QLatin1Char('\n'));
}

// Drags local files from the file manager over `target` and drops them there; whether the drag
// was taken.
inline bool dropFiles(QWidget* target, const QStringList& paths, QPoint at = QPoint(5, 5))
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

// Waits until the files being opened in `window` are all listed and the first is selected, and an
// open job's labels are given to their reports; whether that happened within ten seconds.
inline bool waitForFiles(const QObject* window)
{
    const auto* opening = findNamed<kv::FileOpening>(window, QStringLiteral("fileOpening"));
    const auto* job = window->findChild<kv::JobCommands*>(QStringLiteral("jobCommands"));
    return QTest::qWaitFor(
        [opening, job] { return !opening->isLoading() && !(job && job->isApplyingLabels()); }, 10000);
}

} // namespace kv::test
