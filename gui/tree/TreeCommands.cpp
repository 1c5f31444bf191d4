#include "gui/tree/TreeCommands.h"

#include "gui/tree/ReportTree.h"

#include <QSignalBlocker>

#include <algorithm>
#include <ranges>

namespace kv {

namespace {

// Edit states are never given twice in a run, so that a file whose reports were changed, saved and
// changed again never looks saved.
std::uint64_t newEditState()
{
    static std::uint64_t last = 0;
    return ++last;
}

// The reports a command takes from `source`: its reports for a file node, else the node itself.
template <typename Node> std::vector<Node*> reportsOf(Node& source)
{
    if (!source.isFileNode())
        return {&source};
    std::vector<Node*> reports;
    for (int i = 0; i < source.childCount(); ++i)
        reports.push_back(source.childNode(i));
    return reports;
}

} // namespace

bool acceptsDrop(const TreeNode* source, const TreeNode* target)
{
    const auto fileOf = [](const TreeNode* node) { return node->isFileNode() ? node : node->parentNode(); };
    return source && target && fileOf(source) != fileOf(target);
}

TreeCommand::TreeCommand(ReportTree& tree) : m_tree(tree), m_state(newEditState()) {}

void TreeCommand::mark(TreeNode* node)
{
    m_marks.emplace_back(node, node->imageIndex());
    node->setImageIndex(IMAGE_CHANGED);
}

void TreeCommand::touch(TreeNode* file)
{
    m_states.emplace_back(file, file->editState());
    file->setEditState(m_state);
}

void TreeCommand::restore()
{
    for (const auto& [node, image] : std::views::reverse(m_marks))
        node->setImageIndex(image);
    for (const auto& [file, state] : std::views::reverse(m_states))
        file->setEditState(state);
    m_marks.clear();
    m_states.clear();
}

CopyCommand::CopyCommand(ReportTree& tree, const TreeNode& source, TreeNode& target)
    : TreeCommand(tree), m_file(target.fileNode()), m_sourceLabel(source.label()),
      m_fileLabel(m_file->label())
{
    for (const TreeNode* report : reportsOf(source))
        m_copies.push_back(report->copy());
}

CopyCommand::~CopyCommand()
{
    if (!m_inTree)
        for (TreeNode* copy : m_copies)
            delete copy;
}

void CopyCommand::redo()
{
    for (TreeNode* copy : m_copies) {
        m_tree.insertNode(std::unique_ptr<TreeNode>(copy), m_file);
        mark(copy);
    }
    mark(m_file);
    touch(m_file);
    m_inTree = true;
}

void CopyCommand::undo()
{
    for (TreeNode* copy : std::views::reverse(m_copies))
        m_tree.takeNode(copy).release(); // kept here until redone or forgotten
    m_inTree = false;
    restore();
}

QString CopyCommand::describe(Language language) const
{
    return loadText("STR_COPYOF", language).arg(m_sourceLabel, m_fileLabel);
}

int CopyCommand::recordsHeld() const
{
    return m_inTree
               ? 0
               : int(std::ranges::count_if(m_copies, [](const TreeNode* copy) { return copy->record(); }));
}

MoveCommand::MoveCommand(ReportTree& tree, TreeNode& source, TreeNode& target)
    : TreeCommand(tree), m_source(&source), m_from(source.fileNode()), m_file(target.fileNode()),
      m_reports(reportsOf(source)), m_sourceLabel(source.label()), m_fileLabel(m_file->label())
{
    for (TreeNode* report : m_reports)
        m_places.push_back(m_from->indexOfChild(report));
}

void MoveCommand::redo()
{
    // Taking the selected node out of its file makes Qt select a neighbour, which would show it; the
    // selection goes back to where it was quietly instead.
    TreeNode* selected = m_tree.selectedNode();
    const QSignalBlocker quiet(m_tree);
    if (!m_source->isFileNode())
        mark(m_from);
    for (TreeNode* report : m_reports) {
        m_tree.insertNode(m_tree.takeNode(report), m_file);
        mark(report);
    }
    if (m_source->isFileNode())
        mark(m_source); // emptied, it stays in the tree
    mark(m_file);
    touch(m_from);
    touch(m_file);
    m_tree.setSelectedNode(selected);
}

void MoveCommand::undo()
{
    TreeNode* selected = m_tree.selectedNode();
    const QSignalBlocker quiet(m_tree);
    // The places rise, so each report goes back before the ones that followed it.
    for (std::size_t i = 0; i < m_reports.size(); ++i)
        m_tree.insertNode(m_tree.takeNode(m_reports[i]), m_from, m_places[i]);
    restore();
    m_tree.setSelectedNode(selected);
}

QString MoveCommand::describe(Language language) const
{
    return loadText("STR_MOVEOF", language).arg(m_sourceLabel, m_fileLabel);
}

DeleteCommand::DeleteCommand(ReportTree& tree, TreeNode& node)
    : TreeCommand(tree), m_node(&node), m_file(node.isFileNode() ? nullptr : node.parentNode()),
      m_place(m_file ? m_file->indexOfChild(&node) : tree.indexOfTopLevelItem(&node)),
      m_expanded(node.isExpanded()), m_label(node.label())
{
}

DeleteCommand::~DeleteCommand() = default;

void DeleteCommand::redo()
{
    if (m_file) {
        mark(m_file);
        touch(m_file);
    }
    m_expanded = m_node->isExpanded();
    m_taken = m_tree.takeNode(m_node);
}

void DeleteCommand::undo()
{
    m_tree.insertNode(std::move(m_taken), m_file, m_place);
    m_node->setExpanded(m_expanded);
    restore();
    m_tree.setSelectedNode(m_node);
}

int DeleteCommand::recordsHeld() const
{
    if (!m_taken)
        return 0;
    int held = m_taken->record() ? 1 : 0;
    for (int i = 0; i < m_taken->childCount(); ++i)
        held += m_taken->childNode(i)->record() ? 1 : 0;
    return held;
}

QString DeleteCommand::describe(Language language) const
{
    return loadText("STR_DELETIONOF", language).arg(m_label);
}

} // namespace kv
