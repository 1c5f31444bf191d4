#pragma once
// What tree editing does to the report tree: copying, moving and deleting reports between files,
// and the changed mark it leaves on the nodes it touched (nothing takes the mark away during a run).

namespace kv {

class ReportTree;
class TreeNode;

// True when `source` (the dragged node) may be dropped onto `target` (the node under the pointer):
// both exist and lie in different files. The file of a file node is the node itself.
bool acceptsDrop(const TreeNode* source, const TreeNode* target);

// Appends a copy of `source` (a report node), or of each report of `source` (a file node) in order, to
// the file of `target`, keeping the texts; marks each copy and then that file. The source is left as
// it was. Returns false and changes nothing when the drop would not be taken (same file, or none).
bool copyNodes(ReportTree& tree, const TreeNode* source, TreeNode* target);

// Moves `source` (a report node), or each report of `source` (a file node) first to last, to the end
// of the file of `target`; the nodes keep their texts and records. Marks the file a report leaves,
// each moved report, an emptied file node (which stays in the tree) and the file joined. The selection
// stays where it was and nothing is shown anew. Returns false and changes nothing when the drop would
// not be taken (same file, or none).
bool moveNodes(ReportTree& tree, TreeNode* source, TreeNode* target);

// Removes `node` with its reports, releasing their records; a deleted report marks the file it was in.
void deleteNode(ReportTree& tree, TreeNode* node);

} // namespace kv
