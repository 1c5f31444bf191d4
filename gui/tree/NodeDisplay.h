#pragma once
// What a node of the report tree shows, in the terms of the presenter: its reports, and the
// window's caption while it is selected.

#include "render/Presenter.h"

#include <QString>

#include <memory>

namespace kv {

class TreeNode;

// A report node its own report; a file node, or a node that stands for no report, the reports under it;
// no node nothing. Each is marked judged when its node's record holds the verdicts of `evaluation`
// (none given: none is). The nodes are read when asked: they must outlive what this gives.
std::unique_ptr<const ShownReports> shownReports(const TreeNode* node,
                                                 const Evaluation* evaluation = nullptr);
// Notes that the records of shownReports(node) now hold the verdicts of `evaluation`.
void markJudged(TreeNode* node, const Evaluation& evaluation);

// The tree nodes of shownReports(node), in the same order.
std::vector<TreeNode*> shownNodes(TreeNode* node);

// "Kabview - " and the file with the report's place among its siblings, or the node's text with
// the number of reports under it.
QString captionOf(const TreeNode& node);

} // namespace kv
