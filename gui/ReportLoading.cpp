#include "gui/ReportLoading.h"

#include "gui/ReportTree.h"
#include "files/ReportFile.h"

#include <QFile>

namespace kv {

void loadReportFiles(ReportTree& tree, const QStringList& paths, const Evaluation& evaluation)
{
    for (const QString& path : paths) {
        LoadedFile file = loadReportFile(QFile::encodeName(path).toStdString(), evaluation);
        TreeNode* node = tree.addFileNode(QFile::decodeName(QByteArray::fromStdString(file.name)),
                                          QString::fromUtf8(file.reason));
        if (!file.read)
            continue;
        std::vector<std::pair<QString, std::unique_ptr<MeasurementRecord>>> reports;
        reports.reserve(file.entries.size());
        for (ReportEntry& entry : file.entries)
            reports.emplace_back(QString::fromUtf8(entry.text), std::move(entry.record));
        tree.addReportNodes(node, std::move(reports));
        node->setExpanded(true);
    }
}

} // namespace kv
