#pragma once
// Where a dragged node may go: into another file only.

namespace kv {

class TreeNode;

// True when `source` (the dragged node) may be dropped onto `target` (the node under the pointer):
// both exist and lie in different files. The file of a file node is the node itself.
bool acceptsDrop(const TreeNode* source, const TreeNode* target);

} // namespace kv
