/*
 * Decides whether a dragged node may be dropped: both nodes must exist and belong to different
 * files.
 */
#include "edit/DropRules.h"

#include "app/ReportTree.h"

namespace kv {

namespace {

const TreeNode* FileOf(const TreeNode* node)
{
    return node->IsFileNode() ? node : node->Parent();
}

} // namespace

bool AcceptsDrop(const TreeNode* source, const TreeNode* target)
{
    return source && target && FileOf(source) != FileOf(target);
}

} // namespace kv
