#pragma once
// What tree editing does to the report tree, as commands that can be undone: copying, moving and
// deleting reports between files, the changed mark they leave on the nodes they touched (nothing
// but undo takes the mark away during a run), and the unsaved changes of the files whose reports
// they changed. Undo puts every node, its place, its record, its mark and its file's unsaved state
// back as they were.

#include "texts/TextTables.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

class ReportTree;
class TreeNode;

// True when `source` (the dragged node) may be dropped onto `target` (the node under the pointer):
// both exist and lie in different files. The file of a file node is the node itself.
bool acceptsDrop(const TreeNode* source, const TreeNode* target);

// A command on the report tree. While it stands in an undo history the tree changes only through
// the commands of that history, so undoing it finds the tree as its redo left it, and redoing it
// as its undo left it.
class TreeCommand : public QUndoCommand
{
public:
    // What the command does, for the Undo and Redo items: "move of №3 to b.txt".
    virtual QString describe(Language language) const = 0;
    // How many records the command holds in nodes out of the tree: deleted ones while it is done,
    // copies while it is undone.
    virtual int recordsHeld() const { return 0; }

protected:
    // A command on `tree` with an edit state of its own, given to every file whose reports it changes.
    explicit TreeCommand(ReportTree& tree);

    // Puts the changed mark on `node`, remembering the mark it had.
    void mark(TreeNode* node);
    // Gives the file node `file` this command's edit state, remembering the state it had.
    void touch(TreeNode* file);
    // Puts back every mark and edit state remembered since the last redo, the last first.
    void restore();

    ReportTree& m_tree;

private:
    std::uint64_t m_state;
    std::vector<std::pair<TreeNode*, int>> m_marks;
    std::vector<std::pair<TreeNode*, std::uint64_t>> m_states;
};

// Copy: a copy of a report node, or of each report of a file node in order, at the end of another
// file; each copy and that file marked. The source stays as it was.
class CopyCommand : public TreeCommand
{
public:
    // Copies `source` to the file of `target`; only for nodes acceptsDrop takes. The copies, with
    // records of their own equal in every field, are made here, so later changes to the source do
    // not reach them.
    CopyCommand(ReportTree& tree, const TreeNode& source, TreeNode& target);
    // Copies not in the tree (the command was undone, or never done) go with it, records and all.
    ~CopyCommand() override;

    // Appends the copies; takes them out again.
    void redo() override;
    void undo() override;
    QString describe(Language language) const override;
    int recordsHeld() const override;

private:
    TreeNode* m_file;
    QString m_sourceLabel;
    QString m_fileLabel;
    std::vector<TreeNode*> m_copies;
    bool m_inTree = false;
};

// Move: a report node, or each report of a file node first to last, to the end of another file, with
// its text and record. Marks the file a report leaves, each moved report, an emptied file node (which
// stays in the tree) and the file joined. The selection stays where it was and nothing is shown anew.
class MoveCommand : public TreeCommand
{
public:
    // Moves `source` to the file of `target`; only for nodes acceptsDrop takes.
    MoveCommand(ReportTree& tree, TreeNode& source, TreeNode& target);

    // Moves the reports; moves them back to their places.
    void redo() override;
    void undo() override;
    QString describe(Language language) const override;

private:
    TreeNode* m_source;
    TreeNode* m_from; // the file the reports leave
    TreeNode* m_file; // the file they join
    std::vector<TreeNode*> m_reports;
    std::vector<int> m_places; // each report's place in m_from before the move
    QString m_sourceLabel;
    QString m_fileLabel;
};

// Delete: a node with its reports out of the tree; a deleted report marks the file it was in.
class DeleteCommand : public TreeCommand
{
public:
    // Deletes `node`, a report or a file node.
    DeleteCommand(ReportTree& tree, TreeNode& node);
    // A node it took out of the tree goes with it, and the records under it are released.
    ~DeleteCommand() override;

    // Takes the node out and keeps it; puts it back in its place, selected.
    void redo() override;
    void undo() override;
    QString describe(Language language) const override;
    int recordsHeld() const override;

private:
    TreeNode* m_node;
    TreeNode* m_file;                  // the file of a report, none for a file node
    int m_place;                       // among the reports of m_file, or among the file nodes
    bool m_expanded;                   // a file node's expansion, for when it comes back
    std::unique_ptr<TreeNode> m_taken; // the node while it is out of the tree
    QString m_label;
};

} // namespace kv
