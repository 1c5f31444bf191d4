/*
 * Keeps the edits in one list split by m_done: those before it are done, those from it on can be
 * redone. Pushing, undoing and redoing all go through step, which tells the observers before and
 * after the change.
 */
#include "session/EditHistory.h"

#include "document/Document.h"

namespace kv {

EditHistory::EditHistory(Document& document) : m_document(document)
{
    m_document.addObserver(this);
}

EditHistory::~EditHistory()
{
    m_document.removeObserver(this);
}

template <typename Act> void EditHistory::step(DocumentEdit& edit, EditStep step, Act act)
{
    for (EditHistoryObserver* observer : m_observers)
        observer->aboutToStep(edit, step);
    act();
    for (EditHistoryObserver* observer : m_observers)
        observer->stepped(edit, step);
}

void EditHistory::push(std::unique_ptr<DocumentEdit> edit)
{
    // The reference outlives the move of the pointer below, as the edit itself stays where it is.
    DocumentEdit& pushed = *edit;
    step(pushed, EditStep::Done, [&] {
        // Done first, so an edit that throws leaves the list and m_done unchanged.
        pushed.redo();
        // With 5 edits of which 3 are done, 2 go, the new one becomes the fourth and m_done is 4.
        m_edits.resize(m_done); // the edits undone go, releasing what they hold
        m_edits.push_back(std::move(edit));
        m_done = m_edits.size();
    });
}

void EditHistory::undo()
{
    if (!canUndo())
        return;
    DocumentEdit& edit = *m_edits[m_done - 1];
    step(edit, EditStep::Undone, [&] {
        edit.undo();
        --m_done;
    });
}

void EditHistory::redo()
{
    if (!canRedo())
        return;
    DocumentEdit& edit = *m_edits[m_done];
    step(edit, EditStep::Redone, [&] {
        edit.redo();
        ++m_done;
    });
}

std::size_t EditHistory::recordsHeld() const
{
    std::size_t held = 0;
    for (const std::unique_ptr<DocumentEdit>& edit : m_edits)
        held += edit->recordsHeld();
    return held;
}

void EditHistory::clear()
{
    m_edits.clear();
    m_done = 0;
    for (EditHistoryObserver* observer : m_observers)
        observer->cleared();
}

} // namespace kv
