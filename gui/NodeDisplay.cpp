#include "gui/NodeDisplay.h"

#include "gui/ReportTree.h"

namespace kv {

std::vector<ShownReport> shownReports(const TreeNode* node)
{
    std::vector<ShownReport> reports;
    if (!node)
        return reports;
    if (node->hasReport()) {
        const TreeNode* file = node->parentNode();
        reports.push_back({file ? file->label().toStdString() : std::string(), node->label().toStdString(),
                           node->record(), node->errorLine()});
        return reports;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        const TreeNode* report = node->childNode(i);
        reports.push_back({node->label().toStdString(), report->label().toStdString(), report->record(),
                           report->errorLine()});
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

QString captionOf(const TreeNode& node)
{
    if (!node.hasReport())
        return Presenter::fileCaption(node.label(), node.childCount());
    const TreeNode* file = node.parentNode();
    return Presenter::reportCaption(file ? file->label() : QString(),
                                    file ? file->indexOfChild(const_cast<TreeNode*>(&node)) + 1 : 1,
                                    file ? file->childCount() : 1);
}

} // namespace kv
