#include "gui/files/FileOpening.h"

#include "base/HomeFolder.h"
#include "files/ReportFile.h"
#include "gui/common/Dialogs.h"
#include "gui/common/EscapeCancels.h"
#include "gui/files/FileFilters.h"
#include "gui/files/FileStatus.h"
#include "gui/tree/ReportTree.h"
#include "settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStatusBar>
#include <QWidget>

#include <map>
#include <new>
#include <utility>

namespace kv {

namespace {

// How often the status bar shows the progress of a load.
constexpr int PROGRESS_INTERVAL_MS = 100;

QString mebibytes(std::uint64_t bytes, Language language)
{
    const QLocale locale(language == Language::Russian ? QLocale::Russian : QLocale::English);
    return locale.toString(double(bytes) / double(1u << 20), 'f', 1);
}

} // namespace

FileOpening::FileOpening(ReportTree& tree, Settings& settings, Dialogs& dialogs, QStatusBar& statusBar,
                         QWidget& window)
    : QObject(&window), m_tree(tree), m_settings(settings), m_dialogs(dialogs), m_statusBar(statusBar),
      m_window(window), m_escape(new EscapeCancels(
                            window, [this] { cancel(); }, this))
{
    setObjectName(QStringLiteral("fileOpening"));
    m_progressTimer.setInterval(PROGRESS_INTERVAL_MS);
    connect(&m_progressTimer, &QTimer::timeout, this, &FileOpening::showProgress);
}

FileOpening::~FileOpening()
{
    if (m_progress)
        m_progress->cancelled = true;
    m_workers.waitForDone();
    // The status bar may be gone with the window already.
    if (m_busy)
        QGuiApplication::restoreOverrideCursor();
}

QStringList FileOpening::chooseFiles()
{
    // The settings keep "%USERPROFILE%" for the user's own folder.
    const QString folder =
        QFile::decodeName(QByteArray::fromStdString(expandHomeFolder(m_settings.lastOpenPath())));
    const QStringList files =
        m_dialogs.getOpenFileNames(&m_window, loadText("STR_OPENVANTRELREPORTFILE", m_settings.language()),
                                   folder, openReportFilters(m_settings.language()));
    if (!files.isEmpty())
        m_settings.setLastOpenPath(
            QFile::encodeName(QFileInfo(files.constFirst()).absolutePath() + QLatin1Char('/')).toStdString());
    return files;
}

void FileOpening::open()
{
    if (const QStringList files = chooseFiles(); !files.isEmpty())
        load(files);
}

void FileOpening::addChosen()
{
    if (const QStringList files = chooseFiles(); !files.isEmpty())
        add(files);
}

void FileOpening::load(const QStringList& paths)
{
    start(paths, Listing::Replacing);
}

void FileOpening::add(const QStringList& paths)
{
    if (isLoading()) {
        m_queued += paths;
        return;
    }
    start(paths, Listing::Adding);
}

void FileOpening::start(const QStringList& named, Listing listing)
{
    if (isLoading()) {
        // The workers of the load before stop within a few milliseconds; what they send is dropped.
        m_progress->cancelled = true;
        m_workers.waitForDone();
        finish();
    }
    m_queued.clear();
    m_selectAtEnd = nullptr;
    if (listing == Listing::Replacing)
        m_tree.empty();
    // A file is known by its full path, links followed, so that no file is listed twice.
    std::map<QString, TreeNode*> open;
    for (int i = 0; i < m_tree.fileNodeCount(); ++i)
        open.emplace(m_tree.fileNode(i)->data(0, FILE_PATH_ROLE).toString(), m_tree.fileNode(i));
    QStringList paths;
    for (const QString& path : named) {
        const QFileInfo info(path);
        const QString known = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        if (const auto [at, fresh] = open.emplace(known, nullptr); fresh)
            paths.append(path);
        else if (!m_selectAtEnd)
            m_selectAtEnd = at->second; // listed already: selected at the end
    }
    ++m_generation;
    m_progress = std::make_shared<LoadProgress>();
    m_nodes.clear();
    m_said.assign(std::size_t(paths.size()), QString());
    m_totalBytes = 0;
    const Evaluation evaluation = m_settings.evaluation();
    m_evaluation = evaluation;
    for (const QString& path : paths) {
        const std::string name = QFile::encodeName(path).toStdString();
        TreeNode* node = m_tree.addFileNode(QFile::decodeName(QByteArray::fromStdString(fileNameOf(name))));
        const QFileInfo info(path);
        node->setData(0, FILE_PATH_ROLE, info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
        m_nodes.push_back(node);
        m_totalBytes += std::uint64_t(std::max<qint64>(info.size(), 0));
    }
    if (listing == Listing::Adding && !m_selectAtEnd && !m_nodes.empty())
        m_selectAtEnd = m_nodes.front();
    if (listing == Listing::Adding && m_selectAtEnd == nullptr)
        m_selectAtEnd = m_tree.selectedNode(); // nothing named: the selection stays
    m_pending = m_nodes.size();
    if (m_pending == 0) {
        selectFirst();
        return;
    }
    m_busy = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_escape->setOn(true);
    showProgress();
    m_progressTimer.start();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const std::string name = QFile::encodeName(paths[qsizetype(i)]).toStdString();
        m_workers.start([this, generation = m_generation, i, name, evaluation, progress = m_progress] {
            // Binary records are judged here too, so that showing them later only draws.
            auto file = std::make_shared<Result<ReportScan>>(
                loadReportFile(name, evaluation, ReadOptions{true, progress.get()}));
            QMetaObject::invokeMethod(
                this, [this, generation, i, file] { takeFile(generation, i, file); }, Qt::QueuedConnection);
        });
    }
}

void FileOpening::cancel()
{
    if (isLoading())
        m_progress->cancelled = true;
}

void FileOpening::takeFile(std::uint64_t generation, std::size_t index,
                           const std::shared_ptr<Result<ReportScan>>& file)
{
    if (generation != m_generation || !isLoading())
        return;
    TreeNode* node = m_nodes[index];
    // A file node removed meanwhile takes nothing; its records go with this result.
    if (m_tree.contains(node)) {
        // After Esc nothing more is listed: what comes in then counts as cancelled.
        if (m_progress->cancelled && file->ok())
            *file = Failure{FailureKind::Cancelled, {}, 0, {}};
        FileStatus status = fileStatusOf(*file);
        if (file->ok()) {
            const int first = node->childCount();
            try {
                m_tree.addReportNodes(node, file->value().entries);
                // The worker judged every record with the load's evaluation.
                for (int i = first; i < node->childCount(); ++i)
                    node->childNode(i)->setJudgedWith(m_evaluation);
                node->setExpanded(true);
            } catch (const std::bad_alloc&) {
                // Listed as not read, like a file too large for the reader's memory.
                status = FileStatus{};
                status.failure = Failure{FailureKind::NotEnoughMemory, {}, 0, {}};
            }
        }
        const QString words = fileStatusWords(status, m_settings.language());
        node->setData(0, FILE_STATUS_ROLE, QVariant::fromValue(status));
        node->setToolTip(0, words);
        // A load the user cancelled is no news in the status bar; the tooltip still says it.
        const bool cancelled = status.failure && status.failure->kind == FailureKind::Cancelled;
        if (!words.isEmpty() && !cancelled)
            m_said[index] = node->label() + QStringLiteral(": ") + words;
    }
    if (--m_pending == 0) {
        finish();
        describeFiles();
        selectFirst();
    }
}

void FileOpening::selectFirst()
{
    TreeNode* first = m_selectAtEnd && m_tree.contains(m_selectAtEnd) ? m_selectAtEnd : m_tree.topNode();
    m_selectAtEnd = nullptr;
    if (m_tree.selectedNode() == first)
        emit selectionReplaced();
    else
        m_tree.setSelectedNode(first);
    emit loadFinished();
    if (!m_queued.isEmpty()) {
        const QStringList queued = std::exchange(m_queued, {});
        start(queued, Listing::Adding);
    }
}

void FileOpening::showProgress()
{
    // Each byte counts twice: as it is read and as it is scanned.
    const std::uint64_t done = std::min(m_progress->done.load() / 2, m_totalBytes);
    const Language language = m_settings.language();
    m_statusBar.showMessage(loadText("STR_READINGFILES", language)
                                .arg(mebibytes(done, language), mebibytes(m_totalBytes, language)));
}

void FileOpening::finish()
{
    if (m_busy) {
        m_busy = false;
        m_progressTimer.stop();
        m_statusBar.clearMessage();
        m_escape->setOn(false);
        QGuiApplication::restoreOverrideCursor();
    }
    m_pending = 0;
    m_nodes.clear();
}

void FileOpening::describeFiles()
{
    QStringList said;
    for (const QString& words : m_said)
        if (!words.isEmpty())
            said.append(words);
    m_said.clear();
    if (said.isEmpty())
        m_statusBar.clearMessage();
    else
        m_statusBar.showMessage(said.join(QStringLiteral(" | ")));
}

void FileOpening::retranslate(Language language)
{
    for (int i = 0; i < m_tree.fileNodeCount(); ++i) {
        TreeNode* node = m_tree.fileNode(i);
        const QVariant status = node->data(0, FILE_STATUS_ROLE);
        if (status.isValid())
            node->setToolTip(0, fileStatusWords(status.value<FileStatus>(), language));
    }
}

} // namespace kv
