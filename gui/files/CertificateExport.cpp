#include "gui/files/CertificateExport.h"

#include "base/Result.h"
#include "files/ReportFingerprints.h"
#include "files/SafeFileWrite.h"
#include "gui/common/Dialogs.h"
#include "gui/common/EscapeCancels.h"
#include "gui/files/CertificateDialog.h"
#include "gui/files/FileFilters.h"
#include "gui/files/Saving.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/ReportTreeModel.h"
#include "render/Certificate.h"
#include "session/JobSession.h"
#include "settings/Settings.h"
#include "texts/TextTables.h"
#include "texts/UserLocale.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStatusBar>

#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace {

constexpr int PROGRESS_INTERVAL_MS = 100;

// Why the certificate cannot give the SHA-256 of `file` as read: edited, or saved since it was read;
// empty when it can (its bytes are read again for it) or when it was not read.
std::string fileHashWords(const DocumentFile& file, Language language)
{
    if (file.loadState() != LoadState::Loaded)
        return {};
    const char* why = file.hasUnsavedChanges() ? "STR_CERT_EDITEDUNSAVED"
                      : !file.readStamp()      ? "STR_CERT_SAVEDANEW"
                      : file.isChanged()       ? "STR_CERT_EDITED"
                                               : nullptr;
    return why ? loadText(why, language).toStdString() : std::string();
}

// Why the certificate cannot give the fingerprint of the good report `entry` of `file` as read:
// moved or copied, or its file saved since; empty when it can.
std::string reportFingerprintWords(const DocumentFile& file, const ReportEntry& entry, Language language)
{
    if (entry.marks & ENTRY_CHANGED)
        return loadText("STR_CERT_MOVEDORCOPIED", language).toStdString();
    if (!file.readStamp())
        return loadText("STR_CERT_SAVEDANEW", language).toStdString();
    return {};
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
    // The files read again on the worker for the fingerprints the certificate prints.
    struct FingerprintSource
    {
        std::string path;
        DiskStamp stamp;                 // the file as it was read
        std::size_t entries = 0;         // the entries listed when it was read
        std::optional<std::size_t> file; // the entry of `files` waiting for its SHA-256
        // The entries of `reports` waiting for their fingerprints, with their numbers in the file.
        std::vector<std::pair<std::size_t, std::uint32_t>> reports;
    };
    std::vector<FingerprintSource> sources;
    std::string changedOnDisk; // said in place of a fingerprint the file no longer gives
    LoadProgress reading;      // cancels the reading again
    std::atomic<bool> cancelled = false;
    std::atomic<int> written = 0;
    std::atomic<int> pages = 0;
    // Set by the worker before it ends.
    std::optional<Failure> failure;
    bool done = false;
};

CertificateExport::CertificateExport(ReportTree& tree, const JobSession& job, Settings& settings,
                                     Dialogs& dialogs, QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_tree(tree), m_openJob(job), m_settings(settings), m_dialogs(dialogs),
      m_statusBar(statusBar), m_window(window), m_escape(new EscapeCancels(
                                                    window, [this] { cancel(); }, this))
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
        m_escape->setOn(false);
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
    std::vector<DocumentNode> selectedReports;
    for (const DocumentNode& node : m_tree.selectedNodes())
        if (node.entry)
            selectedReports.push_back(node);
    const DocumentFile* file = selected.file;

    CertificateChoice proposed;
    proposed.scope = !selectedReports.empty() ? Scope::SelectedReport
                     : file                   ? Scope::SelectedFile
                                              : Scope::AllFiles;
    proposed.letterPaper = m_settings.letterPaper();
    proposed.language = language;
    // An open job's contractor, else the one named last time.
    const bool jobNamesContractor = m_openJob.isOpen() && !m_openJob.job().details.contractor.empty();
    proposed.contractorName = QString::fromStdString(jobNamesContractor ? m_openJob.job().details.contractor
                                                                        : m_settings.contractorName());
    proposed.contractorLogo = QFile::decodeName(QByteArray::fromStdString(m_settings.contractorLogo()));
    CertificateDialog dialog(m_dialogs, language, &m_window);
    const std::optional<CertificateChoice> choice =
        dialog.ask(proposed, int(selectedReports.size()), file != nullptr,
                   [this](QDialog& d) { return m_dialogs.exec(d); });
    if (!choice)
        return;
    m_settings.setLetterPaper(choice->letterPaper);
    m_settings.setContractor(choice->contractorName.toStdString(),
                             QFile::encodeName(choice->contractorLogo).toStdString());

    const QString title = loadText("STR_EXPORTCERTIFICATE", language);
    // Reports are named by the first one's file: "a №2.pdf", or "a 3 reports.pdf" for several.
    const DocumentFile* named = choice->scope == Scope::SelectedReport ? selectedReports.front().file : file;
    const DocumentNode& firstReport = selectedReports.empty() ? selected : selectedReports.front();
    const QString reportsText =
        selectedReports.size() > 1 ? QStringLiteral("%1 reports").arg(selectedReports.size())
        : firstReport.entry ? QString::fromStdString(firstReport.file->entry(*firstReport.entry).text())
                            : QString();
    const QString offered = offeredName(*choice, named ? shownName(*named) : QString(), reportsText);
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
    else if (choice->scope == Scope::SelectedReport)
        nodes = selectedReports;
    else
        nodes.push_back({selected.file, {}});
    // A job's labels, test times and retests as they stand now.
    const JobLabelOf labels = m_openJob.labels();
    // Each file once among the source files, with the place of its reading again among the sources.
    std::vector<std::pair<const DocumentFile*, std::optional<std::size_t>>> listed;
    for (const DocumentNode& node : nodes) {
        const DocumentFile& from = *node.file;
        auto known = std::ranges::find(listed, &from, [](const auto& l) { return l.first; });
        if (known == listed.end()) {
            job->files.push_back({shownName(from).toStdString(), fileHashWords(from, choice->language)});
            std::optional<std::size_t> source;
            if (from.readStamp()) {
                source = job->sources.size();
                job->sources.push_back(
                    {from.path(), *from.readStamp(), from.loadedEntryCount(), std::nullopt, {}});
                if (job->files.back().sha256.empty())
                    job->sources.back().file = job->files.size() - 1;
            }
            known = listed.insert(listed.end(), {&from, source});
        }
        const std::optional<std::size_t> source = known->second;
        const std::vector<DocumentNode> reportNodes = shownNodes(node);
        std::vector<ShownReport> reports = listedReports(*shownReports(document, node, labels));
        for (std::size_t i = 0; i < reports.size(); ++i) {
            ShownReport& report = reports[i];
            if (report.record) {
                job->records.push_back(*report.record);
                report.record = &job->records.back();
                const ReportEntry& entry = from.entry(*reportNodes[i].entry);
                report.fingerprint = reportFingerprintWords(from, entry, choice->language);
                if (report.fingerprint.empty() && source)
                    job->sources[*source].reports.emplace_back(job->reports.size(), entry.number);
            }
            job->reports.push_back(std::move(report));
        }
    }
    job->changedOnDisk = loadText("STR_CERT_CHANGEDONDISK", choice->language).toStdString();
    CertificateSetup& setup = job->setup;
    setup.evaluation = m_settings.evaluation();
    setup.onlyFailing = choice->onlyFailing;
    setup.language = choice->language;
    setup.paper = choice->letterPaper ? QPageSize::Letter : QPageSize::A4;
    setup.date = QDateTime::currentDateTime();
    setup.decimalSeparator = systemDecimalSeparator();
    setup.contractorName = choice->contractorName;
    // The planned labels not tested follow the reports of files, as on the Summary page.
    if (m_openJob.isOpen()) {
        setup.job = m_openJob.job().details;
        if (choice->scope != Scope::SelectedReport)
            setup.notTested = m_openJob.notTestedLabels();
    }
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
        fingerprintFromDisk(*job);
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
    m_escape->setOn(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_progressTimer.start();
    showProgress();
    m_worker->start();
}

void CertificateExport::cancel()
{
    if (m_job) {
        m_job->cancelled = true;
        m_job->reading.cancelled = true;
    }
}

void CertificateExport::fingerprintFromDisk(Job& job)
{
    for (const Job::FingerprintSource& source : job.sources) {
        if (source.reports.empty() && !source.file)
            continue;
        // Read again only while the file still stands as it was read, and taken only when it lists
        // the same entries: then its bytes are those read.
        std::optional<Result<FingerprintedFile>> read;
        if (diskStampOf(source.path) == source.stamp)
            read.emplace(fingerprintFile(source.path, job.setup.evaluation, &job.reading));
        if (job.cancelled)
            return;
        const FileFingerprints* prints = read && read->ok() && read->value().entries.size() == source.entries
                                             ? &read->value().fingerprints
                                             : nullptr;
        if (source.file)
            job.files[*source.file].sha256 = prints ? prints->sha256 : job.changedOnDisk;
        for (const auto& [report, number] : source.reports)
            job.reports[report].fingerprint = prints && number >= 1 && number <= prints->reports.size()
                                                  ? fingerprintText(prints->reports[number - 1])
                                                  : job.changedOnDisk;
    }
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
    m_escape->setOn(false);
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

} // namespace kv
