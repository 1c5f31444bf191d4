/*
 * Turns a node into what is shown for it: a report stands for itself, a file for all its reports
 * in tree order. shownReports() gives their data, shownNodes() the nodes themselves, and
 * markJudged() records an evaluation on those nodes, which a later shownReports() compares with
 * the one it is given.
 */
#include "gui/NodeDisplay.h"

#include "gui/ReportTree.h"

namespace kv {

std::vector<ShownReport> shownReports(const TreeNode* node, const Evaluation* evaluation)
{
    std::vector<ShownReport> reports;
    if (!node)
        return reports;
    if (node->hasReport()) {
        const TreeNode* file = node->parentNode();
        // Without an evaluation the last value is false, whatever the node was judged with before.
        reports.push_back({file ? file->label().toStdString() : std::string(), node->label().toStdString(),
                           node->record(), node->errorLine(), evaluation && node->isJudgedWith(*evaluation)});
        return reports;
    }
    const std::string fileText = node->label().toStdString();
    reports.reserve(std::size_t(node->childCount()));
    for (int i = 0; i < node->childCount(); ++i) {
        const TreeNode* report = node->childNode(i);
        reports.push_back({fileText, report->label().toStdString(), report->record(), report->errorLine(),
                           evaluation && report->isJudgedWith(*evaluation)});
    }
    return reports;
}

std::vector<TreeNode*> shownNodes(TreeNode* node)
{
    std::vector<TreeNode*> nodes;
    if (!node)
        return nodes;
    if (node->hasReport()) {
        nodes.push_back(node);
        return nodes;
    }
    for (int i = 0; i < node->childCount(); ++i)
        nodes.push_back(node->childNode(i));
    return nodes;
}

void markJudged(TreeNode* node, const Evaluation& evaluation)
{
    for (TreeNode* shown : shownNodes(node))
        shown->setJudgedWith(evaluation);
}

QString captionOf(const TreeNode& node)
{
    if (!node.hasReport())
        return Presenter::fileCaption(node.label(), node.childCount());
    const TreeNode* file = node.parentNode();
    // The position counts from 1: the first child has index 0 and is captioned as 1. A report
    // without a file counts as 1 of 1. The cast is needed because indexOfChild() takes a non-const
    // pointer; nothing is changed.
    return Presenter::reportCaption(file ? file->label() : QString(),
                                    file ? file->indexOfChild(const_cast<TreeNode*>(&node)) + 1 : 1,
                                    file ? file->childCount() : 1);
}

} // namespace kv
