#pragma once
// The edits of the document and of its job that can be undone, in the order they were done, with
// the views told of each step; a document emptied leaves nothing to undo.

#include "document/DocumentEdit.h"
#include "document/DocumentObserver.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kv {

class Document;

// Which way an edit of the history goes: done as it joins the history, undone, or done again.
enum class EditStep
{
    Done,
    Undone,
    Redone,
};

// What a view of the history is told. Every method does nothing unless a view overrides it.
class EditHistoryObserver
{
public:
    virtual ~EditHistoryObserver() = default;

    // `edit` is about to take `step`; it has taken it, and the history stands after it.
    virtual void aboutToStep(const DocumentEdit& /*edit*/, EditStep /*step*/) {}
    virtual void stepped(const DocumentEdit& /*edit*/, EditStep /*step*/) {}
    // Every edit was forgotten.
    virtual void cleared() {}
};

class EditHistory : private DocumentObserver
{
public:
    // An empty history of the edits of `document`, which must outlive it; it forgets every edit when
    // the document is about to be emptied, as the edits hold its entries.
    explicit EditHistory(Document& document);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Does `edit` and keeps it as the last edit done; the edits undone before it are dropped, as
    // nothing can redo them past it.
    void push(std::unique_ptr<DocumentEdit> edit);
    // Undoes the last edit done, or redoes the last one undone; nothing when there is none.
    void undo();
    void redo();
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_edits.size(); }
    // The edit Undo would undo, or Redo would redo; none when there is none. What it does (its kind and
    // texts) names the Undo and Redo items.
    const DocumentEdit* toUndo() const { return canUndo() ? m_edits[m_done - 1].get() : nullptr; }
    const DocumentEdit* toRedo() const { return canRedo() ? m_edits[m_done].get() : nullptr; }

    // How many records the remembered edits hold out of the document's files. No limit is set on it:
    // every edit is kept until the document is emptied.
    std::size_t recordsHeld() const;
    // Forgets every edit, releasing what they hold.
    void clear();

    // `observer` is told of every step from now on, after those added before it; then nothing more.
    void addObserver(EditHistoryObserver* observer) { m_observers.push_back(observer); }
    void removeObserver(EditHistoryObserver* observer) { std::erase(m_observers, observer); }

private:
    void aboutToClear() override { clear(); }
    // `edit` takes `step` through `act`, the observers told before and after.
    template <typename Act> void step(DocumentEdit& edit, EditStep step, Act act);

    Document& m_document;
    std::vector<std::unique_ptr<DocumentEdit>> m_edits;
    std::size_t m_done = 0; // the edits done, the first ones of m_edits; those after it are undone
    std::vector<EditHistoryObserver*> m_observers;
};

} // namespace kv
