/*
 * Builds the Undo and Redo captions by putting a description of the next edit into the menu's
 * text. The edit comes from the history, and null there selects the bare caption. The wording
 * comes from the text tables, so a caption must be built again when the language or the history
 * changes.
 */
#include "gui/EditCaptions.h"

#include <QFile>

namespace kv {

namespace {

QString shown(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// What `edit` does, for the Undo and Redo items: "move of №3 to b.txt".
QString describe(const DocumentEdit& edit, Language language)
{
    switch (edit.kind()) {
    case DocumentEdit::Kind::Copy:
        // arg() with both texts fills the places in one pass, so a file name that itself contains
        // %2 stays as it is.
        return loadText("STR_COPYOF", language).arg(shown(edit.sourceText()), shown(edit.fileText()));
    case DocumentEdit::Kind::Move:
        return loadText("STR_MOVEOF", language).arg(shown(edit.sourceText()), shown(edit.fileText()));
    case DocumentEdit::Kind::Label:
        return loadText("STR_LABELOF", language).arg(shown(edit.sourceText()), shown(edit.fileText()));
    case DocumentEdit::Kind::TestTime:
        return loadText("STR_TESTTIMEOF", language).arg(shown(edit.sourceText()), shown(edit.fileText()));
    case DocumentEdit::Kind::Plan:
        return loadText("STR_PLANOF", language);
    case DocumentEdit::Kind::NewJob:
        return loadText("STR_NEWJOB", language);
    // Delete leaves the switch for the return below it. With no default label, a compiler can warn
    // of a kind without a case.
    case DocumentEdit::Kind::Delete:
        break;
    }
    return loadText("STR_DELETIONOF", language).arg(shown(edit.sourceText()));
}

} // namespace

QString undoCaption(const EditHistory& history, Language language)
{
    const DocumentEdit* edit = history.toUndo();
    return edit ? loadText("MENU_UNDOCOMMAND", language).arg(describe(*edit, language))
                : loadText("MENU_UNDO", language);
}

QString redoCaption(const EditHistory& history, Language language)
{
    const DocumentEdit* edit = history.toRedo();
    return edit ? loadText("MENU_REDOCOMMAND", language).arg(describe(*edit, language))
                : loadText("MENU_REDO", language);
}

} // namespace kv
