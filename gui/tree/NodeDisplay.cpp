/*
 * Turns a tree node into what is shown for it. Three kinds of node are told apart with
 * standsForReport: a report gives itself, a file gives its entries, and an entry without a report
 * gives none. NodeReports holds the file and an index rather than the entries, so each call reads
 * them as they are at that moment; shownNodes follows the same three cases, which keeps its order
 * equal to the indexes of NodeReports.
 */
#include "gui/tree/NodeDisplay.h"

#include "gui/tree/ReportTreeModel.h"

#include <optional>

namespace kv {

namespace {

// A report's own report, or the reports of a file, read from the document when asked.
class NodeReports : public ShownReports
{
public:
    NodeReports(const DocumentNode& node, JobLabelOf labels) : m_file(node.file), m_labels(std::move(labels))
    {
        // At most one of m_only and m_bareEntry is set; with neither, the node is a whole file or
        // no node. The text of a bare entry is copied here, unlike the reports, which are read
        // when asked.
        if (standsForReport(node))
            m_only = node.entry;
        else if (node.entry)
            m_bareEntry = node.file->entry(*node.entry).text();
    }

    std::size_t count() const override
    {
        return m_only ? 1 : m_bareEntry ? 0 : m_file ? m_file->entryCount() : 0;
    }
    std::string fileText() const override
    {
        return m_bareEntry ? *m_bareEntry : m_file ? shownName(*m_file).toStdString() : std::string();
    }
    std::string reportText(std::size_t index) const override { return entry(index).text(); }
    MeasurementRecord* record(std::size_t index) const override { return entry(index).record; }
    std::uint32_t errorLine(std::size_t index) const override { return entry(index).errorLine; }
    ReportLabel jobLabel(std::size_t index) const override
    {
        if (!m_labels)
            return {};
        // The label is asked for by the entry's place in its file, so a report shown alone passes
        // its own place and not `index`.
        return m_labels({const_cast<DocumentFile*>(m_file), m_only ? *m_only : index});
    }

private:
    // A report shown alone ignores `index`: for the node of entry 7, index 0 gives entry 7.
    const ReportEntry& entry(std::size_t index) const { return m_file->entry(m_only ? *m_only : index); }

    const DocumentFile* m_file;
    std::optional<std::size_t> m_only;      // the entry shown alone
    std::optional<std::string> m_bareEntry; // an entry that stands for no report: shows none
    JobLabelOf m_labels;
};

} // namespace

bool standsForReport(const DocumentNode& node)
{
    if (!node.file || !node.entry)
        return false;
    const ReportEntry& entry = node.file->entry(*node.entry);
    // An error entry counts as a report only with a line to show; 0 means it has none.
    return entry.record || entry.errorLine != 0;
}

std::unique_ptr<const ShownReports> shownReports(const Document&, const DocumentNode& node, JobLabelOf labels)
{
    return std::make_unique<NodeReports>(node, std::move(labels));
}

std::vector<DocumentNode> shownNodes(const DocumentNode& node)
{
    std::vector<DocumentNode> nodes;
    if (!node.file)
        return nodes;
    if (standsForReport(node)) {
        nodes.push_back(node);
        return nodes;
    }
    // Only an entry without a report comes this far with `entry` set; the loop below is for files.
    if (node.entry)
        return nodes;
    nodes.reserve(node.file->entryCount());
    for (std::size_t i = 0; i < node.file->entryCount(); ++i)
        nodes.push_back({node.file, i});
    return nodes;
}

QString captionOf(const DocumentNode& node, const QString& label)
{
    if (!node.file)
        return {};
    const int count = int(node.file->entryCount());
    if (node.entry && !standsForReport(node))
        return Presenter::fileCaption(QString::fromStdString(node.file->entry(*node.entry).text()), 0);
    if (!node.entry)
        return Presenter::fileCaption(shownName(*node.file), count);
    const QString file = shownName(*node.file);
    // Places count from 1 and among all entries of the file, whatever the filter lists: entry 2 of
    // 12 gives 3 and 12.
    return Presenter::reportCaption(label.isEmpty() ? file : label + QStringLiteral("  ") + file,
                                    int(*node.entry) + 1, count);
}

} // namespace kv
