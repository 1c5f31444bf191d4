/*
 * Puts Qt's standard dialogs, pop-up menus and the desktop's browser behind the Dialogs interface.
 * The calls that show a dialog or menu run a nested event loop and return when it closes, so
 * timers and other events can still be handled meanwhile. No state is kept between calls.
 */
#include "gui/Dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace kv {

QStringList QtDialogs::getOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                        const QStringList& filters)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

SaveAnswer QtDialogs::getSaveFileName(QWidget* parent, const QString& title, const QString& fileName,
                                      const QStringList& filters)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The command adds an extension after the dialog closed, so it asks about the name it really
    // writes itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(fileName);
    // Cancelling leaves the default answer: an empty name and filter index 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // indexOf() counts from 0 and gives -1 for a filter not in the list: the second filter becomes
    // 1 + 1 = 2, an unknown one 0.
    return {dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

bool QtDialogs::question(QWidget* parent, const QString& title, const QString& text)
{
    // No is the default button, so pressing Enter at once does not agree; closing the box counts
    // as No too.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtDialogs::critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text);
}

void QtDialogs::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void QtDialogs::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

int QtDialogs::exec(QDialog& dialog)
{
    return dialog.exec();
}

QAction* QtDialogs::popup(QMenu& menu, const QPoint& pos)
{
    return menu.exec(pos);
}

} // namespace kv
