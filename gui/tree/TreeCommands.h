#pragma once
// The document's edits in the window's undo history: each keeps the tree's selection and expansion
// as the user knows them, and says what it does for the Undo and Redo items.

#include "document/DocumentEdit.h"
#include "texts/TextTables.h"

#include <QString>
#include <QUndoCommand>

#include <memory>

namespace kv {

class ReportTree;

class TreeCommand : public QUndoCommand
{
public:
    // `edit` of the document `tree` shows.
    TreeCommand(ReportTree& tree, std::unique_ptr<DocumentEdit> edit);

    // A copy or move keeps the selection where it was, on the node it was on, and shows nothing anew;
    // undoing a delete puts the node back as it was, expanded or not, and selects it.
    void redo() override;
    void undo() override;

    // What the command does, for the Undo and Redo items: "move of №3 to b.txt".
    QString describe(Language language) const;
    // What kind of edit it is.
    DocumentEdit::Kind kind() const { return m_edit->kind(); }
    // How many records the command holds out of the document's files.
    std::size_t recordsHeld() const { return m_edit->recordsHeld(); }

private:
    ReportTree& m_tree;
    std::unique_ptr<DocumentEdit> m_edit;
    bool m_expanded = false; // a deleted file's expansion, for when it comes back
};

} // namespace kv
