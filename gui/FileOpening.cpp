/*
 * Replaces the tree's content with a set of report files, chosen in the open dialog or passed
 * straight to load(). open() remembers the folder and hands over to load(), which adds a node per
 * path, fills it with reports when loading succeeds and finally settles the selection. Names pass
 * between Qt's strings and the file system's bytes through QFile's encodeName() and decodeName().
 */
#include "gui/FileOpening.h"

#include "base/HomeFolder.h"
#include "files/ReportFile.h"
#include "gui/Dialogs.h"
#include "gui/ReportTree.h"
#include "gui/Settings.h"
#include "texts/FailureText.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace kv {

namespace {

const QStringList OPEN_FILTERS = {QStringLiteral("Vantrel report file (*.txt *.kvb)"),
                                  QStringLiteral("All files (*)")};

} // namespace

FileOpening::FileOpening(ReportTree& tree, Settings& settings, Dialogs& dialogs, QWidget& window)
    : QObject(&window), m_tree(tree), m_settings(settings), m_dialogs(dialogs), m_window(window)
{
}

void FileOpening::open()
{
    // The settings keep "%USERPROFILE%" for the user's own folder.
    const QString folder =
        QFile::decodeName(QByteArray::fromStdString(expandHomeFolder(m_settings.lastOpenPath())));
    const QStringList files = m_dialogs.getOpenFileNames(
        &m_window, loadText("STR_OPENVANTRELREPORTFILE", m_settings.language()), folder, OPEN_FILTERS);
    if (files.isEmpty())
        return;
    // Keeps the first file's folder with a closing slash: for /data/a.txt that is /data/
    m_settings.setLastOpenPath(
        QFile::encodeName(QFileInfo(files.constFirst()).absolutePath() + QLatin1Char('/')).toStdString());
    load(files);
}

void FileOpening::load(const QStringList& paths)
{
    m_tree.empty();
    const Evaluation evaluation = m_settings.evaluation();
    for (const QString& path : paths) {
        const std::string name = QFile::encodeName(path).toStdString();
        auto file = loadReportFile(name, evaluation);
        // A file that fails to load still gets a node, given the reason in words, and the loop
        // goes on with the next path.
        TreeNode* node =
            m_tree.addFileNode(QFile::decodeName(QByteArray::fromStdString(fileNameOf(name))),
                               file ? QString() : failureText(file.failure(), m_settings.language()));
        if (!file)
            continue;
        m_tree.addReportNodes(node, std::move(file).value());
        node->setExpanded(true);
    }
    TreeNode* top = m_tree.topNode();
    // The top node may already be the selected one here; the signal then stands in for selecting
    // it, so that listeners learn of the new content.
    if (m_tree.selectedNode() == top)
        emit selectionReplaced();
    else
        m_tree.setSelectedNode(top);
}

QStringList localFiles(const QMimeData* mime)
{
    QStringList paths;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    return paths;
}

} // namespace kv
