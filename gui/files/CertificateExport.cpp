#include "gui/files/CertificateExport.h"

#include "base/Result.h"
#include "files/SafeFileWrite.h"
#include "gui/common/Dialogs.h"
#include "gui/files/CertificateDialog.h"
#include "gui/files/FileFilters.h"
#include "gui/files/Saving.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/ReportTreeModel.h"
#include "render/Certificate.h"
#include "settings/Settings.h"
#include "texts/TextTables.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QStatusBar>

#include <atomic>
#include <deque>
#include <optional>

namespace kv {

namespace {

constexpr int PROGRESS_INTERVAL_MS = 100;

bool isPlainEscape(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

} // namespace

// What the worker needs, copied from the tree so that the user may go on editing meanwhile, and
// what it tells the window.
struct CertificateExport::Job
{
    std::deque<MeasurementRecord> records; // the copies the reports point into
    std::vector<ShownReport> reports;
    std::vector<CertificateFile> files;
    CertificateSetup setup;
    std::string target;
    QString targetShown;
    std::atomic<bool> cancelled = false;
    std::atomic<int> written = 0;
    std::atomic<int> pages = 0;
    // Set by the worker before it ends.
    std::optional<Failure> failure;
    bool done = false;
};

CertificateExport::CertificateExport(ReportTree& tree, Settings& settings, Dialogs& dialogs,
                                     QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_tree(tree), m_settings(settings), m_dialogs(dialogs), m_statusBar(statusBar),
      m_window(window)
{
    setObjectName(QStringLiteral("certificateExport"));
    m_progressTimer.setInterval(PROGRESS_INTERVAL_MS);
    connect(&m_progressTimer, &QTimer::timeout, this, &CertificateExport::showProgress);
}

CertificateExport::~CertificateExport()
{
    if (m_worker) {
        m_job->cancelled = true;
        m_worker->wait();
        delete m_worker;
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

QString CertificateExport::offeredName(const CertificateChoice& choice, const QString& fileName,
                                       const QString& reportText)
{
    using Scope = CertificateChoice::Scope;
    QString base = QStringLiteral("certificate");
    if (choice.scope != Scope::AllFiles && !fileName.isEmpty())
        base = QFileInfo(fileName).completeBaseName();
    if (choice.scope == Scope::SelectedReport && !reportText.isEmpty())
        base += QStringLiteral(" ") + reportText;
    if (choice.onlyFailing)
        base += QStringLiteral(" failing");
    return base + QStringLiteral(".pdf");
}

void CertificateExport::start()
{
    if (m_worker)
        return;
    using Scope = CertificateChoice::Scope;
    const Language language = m_settings.language();
    Document& document = m_tree.document();
    const DocumentNode selected = m_tree.selectedNode();
    const bool reportSelected = selected && selected.entry.has_value();
    const DocumentFile* file = selected.file;

    CertificateChoice proposed;
    proposed.scope = reportSelected ? Scope::SelectedReport : file ? Scope::SelectedFile : Scope::AllFiles;
    proposed.letterPaper = m_settings.letterPaper();
    proposed.language = language;
    proposed.contractorName = QString::fromStdString(m_settings.contractorName());
    proposed.contractorLogo = QFile::decodeName(QByteArray::fromStdString(m_settings.contractorLogo()));
    CertificateDialog dialog(m_dialogs, language, &m_window);
    const std::optional<CertificateChoice> choice = dialog.ask(
        proposed, reportSelected, file != nullptr, [this](QDialog& d) { return m_dialogs.exec(d); });
    if (!choice)
        return;
    m_settings.setLetterPaper(choice->letterPaper);
    m_settings.setContractor(choice->contractorName.toStdString(),
                             QFile::encodeName(choice->contractorLogo).toStdString());

    const QString title = loadText("STR_EXPORTCERTIFICATE", language);
    const QString offered =
        offeredName(*choice, file ? shownName(*file) : QString(),
                    reportSelected ? QString::fromStdString(file->entry(*selected.entry).text()) : QString());
    const SaveAnswer answer = m_dialogs.getSaveFileName(&m_window, title, offered, pdfFilters(language));
    if (answer.fileName.isEmpty())
        return;
    const QString pdf = QStringLiteral(".pdf");
    const QString target =
        answer.filterIndex == 1 && !answer.fileName.endsWith(pdf) ? answer.fileName + pdf : answer.fileName;
    if (!mayReplace(m_dialogs, m_window, title, target))
        return;

    // The reports chosen, their records copied: the worker never reads the tree.
    auto job = std::make_shared<Job>();
    std::vector<DocumentNode> nodes;
    if (choice->scope == Scope::AllFiles)
        for (std::size_t i = 0; i < document.fileCount(); ++i)
            nodes.push_back({&document.file(i), {}});
    else
        nodes.push_back(choice->scope == Scope::SelectedReport ? selected : DocumentNode{selected.file, {}});
    for (const DocumentNode& node : nodes) {
        job->files.push_back({shownName(*node.file).toStdString(), {}});
        for (ShownReport& report : listedReports(*shownReports(document, node))) {
            if (report.record) {
                job->records.push_back(*report.record);
                report.record = &job->records.back();
            }
            job->reports.push_back(std::move(report));
        }
    }
    CertificateSetup& setup = job->setup;
    setup.evaluation = m_settings.evaluation();
    setup.onlyFailing = choice->onlyFailing;
    setup.language = choice->language;
    setup.paper = choice->letterPaper ? QPageSize::Letter : QPageSize::A4;
    setup.date = QDateTime::currentDateTime();
    setup.decimalSeparator = systemDecimalSeparator();
    setup.contractorName = choice->contractorName;
    if (!choice->contractorLogo.isEmpty()) {
        QImageReader reader(choice->contractorLogo);
        setup.contractorLogo = reader.read();
        if (setup.contractorLogo.isNull())
            m_statusBar.showMessage(loadText("STR_CERT_LOGOUNREAD", language).arg(choice->contractorLogo));
    }
    job->target = QFile::encodeName(target).toStdString();
    job->targetShown = target;

    m_job = job;
    m_worker = QThread::create([job] {
        const QByteArray bytes =
            certificatePdf(job->reports, job->files, job->setup, [&job](int written, int pages) {
                job->written = written;
                job->pages = pages;
                return !job->cancelled;
            });
        // Written whole or not at all, and not once cancelled.
        if (!job->cancelled && !bytes.isEmpty()) {
            const Result<void> written = replaceFileContents(
                job->target, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            if (!written)
                job->failure = written.failure();
            job->done = written.ok();
        }
    });
    connect(m_worker, &QThread::finished, this, &CertificateExport::finish);
    QCoreApplication::instance()->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_progressTimer.start();
    showProgress();
    m_worker->start();
}

void CertificateExport::cancel()
{
    if (m_job)
        m_job->cancelled = true;
}

void CertificateExport::showProgress()
{
    if (m_job)
        m_statusBar.showMessage(loadText("STR_CERT_EXPORTING", m_settings.language())
                                    .arg(m_job->written.load())
                                    .arg(std::max(m_job->pages.load(), m_job->written.load())));
}

void CertificateExport::finish()
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    const std::shared_ptr<Job> job = std::move(m_job);
    m_progressTimer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    const Language language = m_settings.language();
    if (job->failure) {
        m_statusBar.clearMessage();
        showWriteFailure(m_dialogs, m_window, *job->failure, language);
    } else if (job->done) {
        m_statusBar.showMessage(loadText("STR_CERT_WRITTEN", language).arg(job->targetShown));
    } else {
        m_statusBar.showMessage(loadText("STR_CERT_CANCELLED", language));
    }
    emit finished(job->done);
}

bool CertificateExport::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in a dialog over the window is the dialog's.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!isExporting() || !isPlainEscape(event) || !widget || widget->window() != &m_window)
        return QObject::eventFilter(watched, event);
    // Taken before the Exit item's shortcut sees it; the key press itself cancels.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        cancel();
    return true;
}

} // namespace kv
