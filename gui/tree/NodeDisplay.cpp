#include "gui/tree/NodeDisplay.h"

#include "gui/tree/ReportTree.h"

#include <optional>

namespace kv {

namespace {

// A report node's own report, or the reports under a file node, read from the nodes when asked.
class NodeReports : public ShownReports
{
public:
    NodeReports(const TreeNode* node, const Evaluation* evaluation)
    {
        if (evaluation)
            m_evaluation = *evaluation;
        if (!node)
            return;
        if (node->hasReport()) {
            m_file = node->parentNode();
            m_only = node;
        } else {
            m_file = node;
        }
    }

    std::size_t count() const override { return m_only ? 1 : m_file ? std::size_t(m_file->childCount()) : 0; }
    std::string fileText() const override { return m_file ? m_file->label().toStdString() : std::string(); }
    std::string reportText(std::size_t index) const override { return report(index)->label().toStdString(); }
    MeasurementRecord* record(std::size_t index) const override { return report(index)->record(); }
    std::uint32_t errorLine(std::size_t index) const override { return report(index)->errorLine(); }
    bool judged(std::size_t index) const override
    {
        return m_evaluation && report(index)->isJudgedWith(*m_evaluation);
    }

private:
    const TreeNode* report(std::size_t index) const
    {
        return m_only ? m_only : m_file->childNode(int(index));
    }

    const TreeNode* m_file = nullptr;       // the file node: the node's parent or the node itself
    const TreeNode* m_only = nullptr;       // the report node shown alone
    std::optional<Evaluation> m_evaluation; // the evaluation a record may hold the verdicts of already
};

} // namespace

std::unique_ptr<const ShownReports> shownReports(const TreeNode* node, const Evaluation* evaluation)
{
    return std::make_unique<NodeReports>(node, evaluation);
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
    return Presenter::reportCaption(file ? file->label() : QString(),
                                    file ? file->indexOfChild(const_cast<TreeNode*>(&node)) + 1 : 1,
                                    file ? file->childCount() : 1);
}

} // namespace kv
