/*
 * Implements the shared message helpers of Dialogs and the Qt versions of its virtual calls.
 * question(), critical() and information() only build a Message and pass it to the virtual
 * showMessage(), so another implementation of Dialogs gets them without extra work. Each call
 * takes the language set at that moment for the words it loads. The dialogs are local objects run
 * modally, so nothing outlives a call.
 */
#include "gui/common/Dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace kv {

namespace {

// The words of Qt's own file dialog that the tables hold; the button that accepts is `acceptKey`.
void translate(QFileDialog& dialog, const char* acceptKey, Language language)
{
    dialog.setLabelText(QFileDialog::Accept, loadText(acceptKey, language));
    dialog.setLabelText(QFileDialog::Reject, loadText("BTN_CANCEL", language));
    dialog.setLabelText(QFileDialog::FileName, loadText("STR_FILENAME", language));
    dialog.setLabelText(QFileDialog::FileType, loadText("STR_FILETYPE", language));
    dialog.setLabelText(QFileDialog::LookIn, loadText("STR_LOOKIN", language));
}

} // namespace

// Yes is button 0 and No is button 1; No is both default and escape, so closing the box without
// choosing gives false.
bool Dialogs::question(QWidget* parent, const QString& title, const QString& text)
{
    const Message message{Message::Kind::Question,
                          title,
                          text,
                          {loadText("BTN_YES", m_language), loadText("BTN_NO", m_language)},
                          1,
                          1};
    return showMessage(parent, message) == 0;
}

void Dialogs::critical(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, {Message::Kind::Error, title, text, {loadText("BTN_OK", m_language)}, 0, 0});
}

void Dialogs::information(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, {Message::Kind::Information, title, text, {loadText("BTN_OK", m_language)}, 0, 0});
}

QStringList QtDialogs::getOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                        const QStringList& filters)
{
    QFileDialog dialog(parent, title, folder);
    // Lets the user pick several existing files at once.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    translate(dialog, "MENU_OPEN", language());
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
    translate(dialog, "MENU_SAVE", language());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The filter is counted from 1: the third filter has index 2 and gives 3. A filter name not
    // found in the list has index -1 and gives 0.
    return {dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

int QtDialogs::showMessage(QWidget* parent, const Message& message)
{
    // Indexed by Message::Kind, so the order must stay that of the enum: Question, Error,
    // Information.
    static constexpr QMessageBox::Icon ICONS[] = {QMessageBox::Question, QMessageBox::Critical,
                                                  QMessageBox::Information};
    QMessageBox box(ICONS[int(message.kind)], message.title, message.text, QMessageBox::NoButton, parent);
    QList<QPushButton*> buttons;
    // All buttons get the same role, so the platform's ordering by role does not rearrange them
    // against each other.
    for (const QString& text : message.buttons)
        buttons.append(box.addButton(text, QMessageBox::ActionRole));
    // A message without buttons still gets OK, which also keeps constFirst() and constLast() below
    // valid.
    if (buttons.isEmpty())
        buttons.append(box.addButton(loadText("BTN_OK", language()), QMessageBox::AcceptRole));
    // An index outside the list falls back to the first button for Enter and to the last for Esc.
    box.setDefaultButton(buttons.value(message.defaultButton, buttons.constFirst()));
    box.setEscapeButton(buttons.value(message.escapeButton, buttons.constLast()));
    box.exec();
    // The position in the list is the answer; when the clicked button is not in it, the escape
    // button's index stands in.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? int(chosen) : message.escapeButton;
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
