/*
 * Compares the file nodes of two tree nodes, once both pointers are known not to be null.
 */
#include "gui/DropRules.h"

#include "gui/ReportTree.h"

namespace kv {

namespace {

const TreeNode* fileOf(const TreeNode* node)
{
    return node->isFileNode() ? node : node->parentNode();
}

} // namespace

bool acceptsDrop(const TreeNode* source, const TreeNode* target)
{
    return source && target && fileOf(source) != fileOf(target);
}

} // namespace kv
