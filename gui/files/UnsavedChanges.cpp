/*
 * Finds the files with unsaved changes and lets one question decide for all of them whether the
 * caller may go on. True means go on, either because the files were saved or because their changes
 * may be dropped; nothing is discarded here.
 */
#include "gui/files/UnsavedChanges.h"

#include "document/Document.h"
#include "gui/common/Dialogs.h"
#include "gui/files/Saving.h"
#include "gui/tree/ReportTreeModel.h"

namespace kv {

namespace {

// The values are the positions of the buttons in the question below, from 0, so both orders must
// change together.
enum Choice
{
    SAVE,
    DISCARD,
    CANCEL
};

} // namespace

QList<DocumentFile*> filesWithUnsavedChanges(const Document& document)
{
    QList<DocumentFile*> files;
    for (std::size_t i = 0; i < document.fileCount(); ++i)
        if (document.file(i).hasUnsavedChanges())
            files.append(&document.file(i));
    return files;
}

bool settleUnsavedChanges(const Document& document, Saving& saving, Dialogs& dialogs, QWidget& window)
{
    // The list is taken before any saving, so the loop below is not affected when saveFile clears
    // a file's unsaved state.
    const QList<DocumentFile*> files = filesWithUnsavedChanges(document);
    if (files.isEmpty())
        return true;
    const Language language = dialogs.language();
    QStringList names;
    for (const DocumentFile* file : files)
        names.append(shownName(*file));
    const Message question{
        Message::Kind::Question,
        loadText("PROGNAME", language),
        loadText("STR_UNSAVEDFILES", language).arg(names.join(QLatin1Char('\n'))),
        {loadText("BTN_SAVE", language), loadText("BTN_DISCARD", language), loadText("BTN_CANCEL", language)},
        SAVE,
        CANCEL};
    switch (dialogs.showMessage(&window, question)) {
    case SAVE:
        for (DocumentFile* file : files)
            if (!saving.saveFile(*file))
                return false;
        return true;
    case DISCARD:
        return true;
    default:
        return false;
    }
}

} // namespace kv
