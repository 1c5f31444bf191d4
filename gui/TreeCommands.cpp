#include "gui/TreeCommands.h"

#include "gui/ReportTree.h"

#include <QSignalBlocker>

namespace kv {

namespace {

void markChanged(TreeNode* node)
{
    node->setImageIndex(IMAGE_CHANGED);
}

} // namespace

bool acceptsDrop(const TreeNode* source, const TreeNode* target)
{
    const auto fileOf = [](const TreeNode* node) { return node->isFileNode() ? node : node->parentNode(); };
    return source && target && fileOf(source) != fileOf(target);
}

bool copyNodes(ReportTree& tree, const TreeNode* source, TreeNode* target)
{
    if (!acceptsDrop(source, target))
        return false;
    TreeNode* file = target->fileNode();
    const auto copy = [&](const TreeNode* report) { markChanged(tree.addCopy(file, *report)); };
    if (source->isFileNode()) {
        for (int i = 0, count = source->childCount(); i < count; ++i)
            copy(source->childNode(i));
    } else {
        copy(source);
    }
    markChanged(file);
    return true;
}

bool moveNodes(ReportTree& tree, TreeNode* source, TreeNode* target)
{
    if (!acceptsDrop(source, target))
        return false;
    TreeNode* file = target->fileNode();
    // Taking the selected node out of its file makes Qt select a neighbour, which would show it; the
    // selection goes back to the moved node quietly instead.
    TreeNode* selected = tree.selectedNode();
    const QSignalBlocker quiet(tree);
    const auto move = [&](TreeNode* report) {
        tree.moveNode(report, file);
        markChanged(report);
    };
    if (source->isFileNode()) {
        while (source->childCount() > 0)
            move(source->childNode(0));
        markChanged(source); // emptied, it stays in the tree
    } else {
        markChanged(source->parentNode());
        move(source);
    }
    markChanged(file);
    tree.setSelectedNode(selected);
    return true;
}

void deleteNode(ReportTree& tree, TreeNode* node)
{
    if (!node->isFileNode())
        markChanged(node->parentNode());
    tree.removeNode(node);
}

} // namespace kv
