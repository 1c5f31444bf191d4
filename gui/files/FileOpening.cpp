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

#include <sys/stat.h>

#include <map>
#include <new>
#include <utility>

namespace kv {

namespace {

// What names a file however it was named: its device and inode (a hard link is the file too), else its
// full path.
QString fileKey(const QString& path)
{
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("%1:%2").arg(st.st_dev).arg(st.st_ino);
    return QFileInfo(path).absoluteFilePath();
}

// How often the status bar shows the progress of a load.
constexpr int PROGRESS_INTERVAL_MS = 100;

QString mebibytes(std::uint64_t bytes, Language language)
{
    const QLocale locale(language == Language::Russian ? QLocale::Russian : QLocale::English);
    return locale.toString(double(bytes) / double(1u << 20), 'f', 1);
}

} // namespace

FileOpening::FileOpening(Document& document, ReportTree& tree, Settings& settings, Dialogs& dialogs,
                         QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_document(document), m_tree(tree), m_settings(settings), m_dialogs(dialogs),
      m_statusBar(statusBar), m_window(window), m_escape(new EscapeCancels(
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
    m_selectAtEnd = QPersistentModelIndex();
    Document& document = m_document;
    if (listing == Listing::Replacing)
        document.clear();
    // A file is known by its device and inode, so that no file is listed twice under two names.
    std::map<QString, DocumentFile*> open;
    for (std::size_t i = 0; i < document.fileCount(); ++i)
        open.emplace(fileKey(QFile::decodeName(QByteArray::fromStdString(document.file(i).path()))),
                     &document.file(i));
    QStringList paths;
    for (const QString& path : named) {
        if (const auto [at, fresh] = open.emplace(fileKey(path), nullptr); fresh)
            paths.append(path);
        else if (!m_selectAtEnd.isValid() && at->second) // listed already: selected at the end
            m_selectAtEnd = m_tree.treeModel().indexOf({at->second, {}});
    }
    ++m_generation;
    m_progress = std::make_shared<LoadProgress>();
    m_files.clear();
    m_said.assign(std::size_t(paths.size()), QString());
    m_totalBytes = 0;
    const Evaluation evaluation = m_settings.evaluation();
    m_evaluation = evaluation;
    for (const QString& path : paths) {
        const std::string name = QFile::encodeName(path).toStdString();
        m_files.push_back(document.addFile(name).id());
        m_totalBytes += std::uint64_t(std::max<qint64>(QFileInfo(path).size(), 0));
    }
    if (listing == Listing::Adding && !m_selectAtEnd.isValid() && !m_files.empty())
        m_selectAtEnd = m_tree.treeModel().indexOf({document.fileWithId(m_files.front()), {}});
    if (listing == Listing::Adding && !m_selectAtEnd.isValid())
        m_selectAtEnd = m_tree.currentIndex(); // nothing named: the selection stays
    m_pending = m_files.size();
    if (m_pending == 0) {
        selectFirst();
        return;
    }
    m_busy = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_escape->setOn(true);
    showProgress();
    m_progressTimer.start();
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const std::string name = QFile::encodeName(paths[qsizetype(i)]).toStdString();
        m_workers.start([this, generation = m_generation, i, name, evaluation, progress = m_progress] {
            // Binary records are judged here too, so that showing them later only draws. The file's
            // stamp tells a certificate later whether it still holds the bytes read.
            const std::optional<DiskStamp> stamp = diskStampOf(name);
            auto file = std::make_shared<Result<ReportScan>>(
                loadReportFile(name, evaluation, ReadOptions{true, progress.get()}));
            QMetaObject::invokeMethod(
                this, [this, generation, i, file, stamp] { takeFile(generation, i, file, stamp); },
                Qt::QueuedConnection);
        });
    }
}

void FileOpening::cancel()
{
    if (isLoading())
        m_progress->cancelled = true;
}

void FileOpening::takeFile(std::uint64_t generation, std::size_t index,
                           const std::shared_ptr<Result<ReportScan>>& file,
                           std::optional<DiskStamp> readStamp)
{
    if (generation != m_generation || !isLoading())
        return;
    Document& document = m_document;
    // A file deleted meanwhile takes nothing; its records go with this result.
    if (DocumentFile* listed = document.fileWithId(m_files[index])) {
        // After Esc nothing more is listed: what comes in then counts as cancelled.
        if (m_progress->cancelled && file->ok())
            *file = Failure{FailureKind::Cancelled, {}, 0, {}};
        if (file->ok()) {
            try {
                document.setLoaded(*listed, std::move(file->value()), m_evaluation, readStamp);
                m_tree.setFileExpanded(*listed, true);
            } catch (const std::bad_alloc&) {
                // Listed as not read, like a file too large for the reader's memory.
                document.setFailed(*listed, Failure{FailureKind::NotEnoughMemory, {}, 0, {}});
            }
        } else {
            document.setFailed(*listed, file->failure());
        }
        const QString words = fileStatusWords(*listed, m_settings.language());
        // A load the user cancelled is no news in the status bar; the tooltip still says it.
        const bool cancelled = listed->failure() && listed->failure()->kind == FailureKind::Cancelled;
        if (!words.isEmpty() && !cancelled)
            m_said[index] = shownName(*listed) + QStringLiteral(": ") + words;
    }
    if (--m_pending == 0) {
        finish();
        describeFiles();
        selectFirst();
    }
}

void FileOpening::selectFirst()
{
    const DocumentNode first =
        m_selectAtEnd.isValid() ? m_tree.treeModel().nodeOf(m_selectAtEnd) : m_tree.topNode();
    m_selectAtEnd = QPersistentModelIndex();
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
    m_files.clear();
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

} // namespace kv
