#pragma once
// Moving a report, or every report of a file, into another file of the tree.

namespace kv {

class ReportTree;
class TreeNode;

// Moves `source` (a report node), or each report of `source` (a file node) first to last, to the end
// of the file of `target`; the nodes keep their texts and records. Marks the file a report leaves,
// each moved report, an emptied file node (which stays in the tree) and the file joined. The selection
// stays where it was and nothing is shown anew. Returns false and changes nothing when the drop would
// not be taken (same file, or none).
bool moveNodes(ReportTree& tree, TreeNode* source, TreeNode* target);

} // namespace kv
