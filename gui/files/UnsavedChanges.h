#pragma once
// No tree edit is lost without a word: before Open, a drop or Exit replaces the tree or closes the
// window, the files with unsaved changes are named in a question: save them, discard the changes,
// or cancel.

#include <QList>

class QWidget;

namespace kv {

class Dialogs;
class Document;
class DocumentFile;
class Saving;

// The files of `document` whose reports have unsaved changes, in the tree's order.
QList<DocumentFile*> filesWithUnsavedChanges(const Document& document);

// Whether what would replace the files of `document` or close the window may go on. True at once, asking
// nothing, when no file has unsaved changes. Else a question in the language of `dialogs` names those files:
// Save saves each of them in turn through `saving`'s Save dialog and goes on when all were saved (a
// cancelled dialog or a failed save stops it all; the files saved by then stay saved), Discard goes
// on, Cancel and Esc stop.
bool settleUnsavedChanges(const Document& document, Saving& saving, Dialogs& dialogs, QWidget& window);

} // namespace kv
