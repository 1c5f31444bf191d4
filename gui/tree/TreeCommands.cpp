/*
 * Runs a document edit as an undo step and keeps the tree's view state in line with it. A delete
 * is treated apart: redo notes a file's expansion, and undo puts it back and selects the node.
 * Other edits run with the tree's signals blocked.
 */
#include "gui/tree/TreeCommands.h"

#include "gui/tree/ReportTree.h"

#include <QFile>
#include <QSignalBlocker>

namespace kv {

namespace {

QString shown(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

TreeCommand::TreeCommand(ReportTree& tree, std::unique_ptr<DocumentEdit> edit)
    : m_tree(tree), m_edit(std::move(edit))
{
}

void TreeCommand::redo()
{
    if (m_edit->kind() == DocumentEdit::Kind::Delete) {
        // Looked up before the edit runs, while the file is still in the tree and its expansion
        // can be read. QUndoStack::push calls redo too, so the first run also passes here.
        const DocumentNode node = restoredNode(*m_edit);
        if (node.isFile())
            m_expanded = m_tree.isFileExpanded(*node.file);
        m_edit->redo();
        return;
    }
    // The selection follows its node wherever the edit puts it; the view is not to show it anew.
    const QSignalBlocker quiet(m_tree);
    m_edit->redo();
}

void TreeCommand::undo()
{
    if (m_edit->kind() == DocumentEdit::Kind::Delete) {
        m_edit->undo();
        // Only after the edit is undone is the node back in the document to be expanded and
        // selected.
        const DocumentNode node = restoredNode(*m_edit);
        if (node.isFile())
            m_tree.setFileExpanded(*node.file, m_expanded);
        m_tree.setSelectedNode(node);
        return;
    }
    const QSignalBlocker quiet(m_tree);
    m_edit->undo();
}

QString TreeCommand::describe(Language language) const
{
    switch (m_edit->kind()) {
    case DocumentEdit::Kind::Copy:
        // Both texts go into one arg call, so a "%2" within a file name is not taken for a
        // placeholder.
        return loadText("STR_COPYOF", language).arg(shown(m_edit->sourceText()), shown(m_edit->fileText()));
    case DocumentEdit::Kind::Move:
        return loadText("STR_MOVEOF", language).arg(shown(m_edit->sourceText()), shown(m_edit->fileText()));
    case DocumentEdit::Kind::Label:
        return loadText("STR_LABELOF", language).arg(shown(m_edit->sourceText()), shown(m_edit->fileText()));
    case DocumentEdit::Kind::TestTime:
        return loadText("STR_TESTTIMEOF", language)
            .arg(shown(m_edit->sourceText()), shown(m_edit->fileText()));
    case DocumentEdit::Kind::Plan:
        return loadText("STR_PLANOF", language);
    case DocumentEdit::Kind::NewJob:
        return loadText("STR_NEWJOB", language);
    // Leaves the switch for the deletion text below, which names the source alone.
    case DocumentEdit::Kind::Delete:
        break;
    }
    return loadText("STR_DELETIONOF", language).arg(shown(m_edit->sourceText()));
}

} // namespace kv
