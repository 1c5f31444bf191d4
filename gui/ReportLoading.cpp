/*
 * Reads each report file and lists it in the tree, passing the records from the loaded entries to
 * the report nodes.
 */
#include "gui/ReportLoading.h"

#include "files/ReportFile.h"
#include "gui/ReportTree.h"
#include "texts/FailureText.h"

#include <QFile>

namespace kv {

void loadReportFiles(ReportTree& tree, const QStringList& paths, const Evaluation& evaluation,
                     Language language)
{
    for (const QString& path : paths) {
        const std::string name = QFile::encodeName(path).toStdString();
        auto file = loadReportFile(name, evaluation);
        // The node is added whether or not the file was read, so a failed file stays listed with
        // its reason and the loop goes on with the next.
        TreeNode* node = tree.addFileNode(QFile::decodeName(QByteArray::fromStdString(fileNameOf(name))),
                                          file ? QString() : failureText(file.failure(), language));
        if (!file)
            continue;
        std::vector<std::pair<QString, std::unique_ptr<MeasurementRecord>>> reports;
        reports.reserve(file.value().size());
        for (ReportEntry& entry : file.value())
            reports.emplace_back(QString::fromUtf8(entry.text), std::move(entry.record));
        // Hands over all records in one call; the entries they came from are left without them.
        tree.addReportNodes(node, std::move(reports));
        node->setExpanded(true);
    }
}

} // namespace kv
