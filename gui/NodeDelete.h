#pragma once
// Deleting a node of the tree.

namespace kv {

class ReportTree;
class TreeNode;

// Removes `node` with its reports, releasing their records; a deleted report marks the file it was in.
void deleteNode(ReportTree& tree, TreeNode* node);

} // namespace kv
