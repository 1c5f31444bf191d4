/*
 * Turns a choice of reports into a certificate PDF while the window stays usable. start() gathers
 * the selection, then askChoice() and askTarget() may each end the command before anything has
 * started; prepareRun() next copies the input on the window's thread and launch() hands it to a
 * worker. The ExportRun, held by a shared pointer on both sides, is the one meeting point: the
 * worker stores counters and a result in it, the window sets its cancel flags. A timer polls the
 * counters for the status bar, and finish() brings the window back to its idle state and reports
 * the outcome.
 */
#include "gui/exports/CertificateExport.h"

#include "base/Result.h"
#include "files/SafeFileWrite.h"
#include "gui/common/Dialogs.h"
#include "gui/common/EscapeCancels.h"
#include "gui/exports/CertificateDialog.h"
#include "gui/files/FileFilters.h"
#include "gui/files/Saving.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/ReportTreeModel.h"
#include "render/Certificate.h"
#include "session/CertificateSources.h"
#include "session/Session.h"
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
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace {

constexpr int PROGRESS_INTERVAL_MS = 100;

// What a job says of the report of a node, as the certificate takes it.
MarkOf marksOf(JobLabelOf labels)
{
    // Without labels the result is empty as well, rather than a function that would call an empty
    // one.
    if (!labels)
        return {};
    return [labels = std::move(labels)](const DocumentNode& node) {
        ReportMark mark;
        // Assigns just the ReportLabel base of the mark; what ReportMark adds to it stays as
        // constructed.
        static_cast<ReportLabel&>(mark) = labels(node);
        return mark;
    };
}

} // namespace

// What the tree has selected as Export certificate is chosen.
struct CertificateExport::Selection
{
    DocumentNode current;              // the node the pages show
    std::vector<DocumentNode> reports; // the report nodes selected, in the order selected
};

// What the worker needs, copied from the tree so that the user may go on editing meanwhile, and
// what it tells the window.
struct CertificateExport::ExportRun
{
    CertificateSources sources;
    CertificateRequest request;
    CertificateSetup setup;
    std::string target;
    QString targetShown;
    LoadProgress reading; // cancels the reading again
    // Atomic because the window and the worker use these while both run. The plain members below
    // need no such care: finish() reads them after wait() has returned.
    std::atomic<bool> cancelled = false;
    std::atomic<int> written = 0;
    std::atomic<int> pages = 0;
    // Set by the worker before it ends.
    std::optional<Failure> failure;
    bool done = false;
};

// The window becomes the QObject parent and so owns this object. The session and its job are kept
// by reference and must outlive it.
CertificateExport::CertificateExport(const Session& session, ReportTree& tree, Settings& settings,
                                     Dialogs& dialogs, QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_session(session), m_tree(tree), m_openJob(session.job()), m_settings(settings),
      m_dialogs(dialogs), m_statusBar(statusBar), m_window(window), m_escape(new EscapeCancels(
                                                                        window, [this] { cancel(); }, this))
{
    setObjectName(QStringLiteral("certificateExport"));
    m_progressTimer.setInterval(PROGRESS_INTERVAL_MS);
    connect(&m_progressTimer, &QTimer::timeout, this, &CertificateExport::showProgress);
}

CertificateExport::~CertificateExport()
{
    // m_worker and m_run are set and cleared together on the window's thread, so a worker implies
    // a run. Both flags go up before wait(), which would otherwise last as long as the rest of the
    // export, and the thread must have ended before it is deleted.
    if (m_worker) {
        m_run->cancelled = true;
        m_run->reading.cancelled = true;
        m_worker->wait();
        delete m_worker;
        m_escape->setOn(false);
    }
}

QString CertificateExport::offeredName(const CertificateChoice& choice, const QString& fileName,
                                       const QString& reportText)
{
    using Scope = CertificateChoice::Scope;
    // Traced for a single report "№3" of "run.2.dat" with failing cables only: completeBaseName()
    // drops just the last suffix and gives "run.2", then "run.2 №3", then "run.2 №3 failing.pdf".
    QString base = QStringLiteral("certificate");
    if (choice.scope != Scope::AllFiles && !fileName.isEmpty())
        base = QFileInfo(fileName).completeBaseName();
    // askTarget() passes a report text even when reports are selected but the whole file was
    // chosen, so the scope has to be tested here too.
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
    Selection selection{m_tree.selectedNode(), {}};
    // Nodes without an entry stand for files and are left out; the whole file is reached through
    // `current` instead.
    for (const DocumentNode& node : m_tree.selectedNodes())
        if (node.entry)
            selection.reports.push_back(node);
    const std::optional<CertificateChoice> choice = askChoice(selection);
    if (!choice)
        return;
    const QString target = askTarget(*choice, selection);
    if (!target.isEmpty())
        launch(prepareRun(*choice, selection, target));
}

std::optional<CertificateChoice> CertificateExport::askChoice(const Selection& selection)
{
    using Scope = CertificateChoice::Scope;
    CertificateChoice proposed;
    // The narrowest selection wins: any selected report, then the current file, then all files.
    proposed.scope = !selection.reports.empty() ? Scope::SelectedReport
                     : selection.current.file   ? Scope::SelectedFile
                                                : Scope::AllFiles;
    proposed.letterPaper = m_settings.letterPaper();
    proposed.language = m_settings.language();
    // An open job's contractor, else the one named last time.
    const bool jobNamesContractor = m_openJob.isOpen() && !m_openJob.job().details.contractor.empty();
    proposed.contractorName = QString::fromStdString(jobNamesContractor ? m_openJob.job().details.contractor
                                                                        : m_settings.contractorName());
    // The settings hold the logo's path in the file system's encoding, so decodeName() here must
    // stay paired with encodeName() where it is stored below.
    proposed.contractorLogo = QFile::decodeName(QByteArray::fromStdString(m_settings.contractorLogo()));
    CertificateDialog dialog(m_dialogs, m_settings.language(), &m_window);
    std::optional<CertificateChoice> choice =
        dialog.ask(proposed, int(selection.reports.size()), selection.current.file != nullptr,
                   [this](QDialog& d) { return m_dialogs.exec(d); });
    // Remembered as soon as the question is answered, even if the file name is then declined. A
    // contractor proposed from the job is thereby stored as the last one named; the language
    // chosen is not stored.
    if (choice) {
        m_settings.setLetterPaper(choice->letterPaper);
        m_settings.setContractor(choice->contractorName.toStdString(),
                                 QFile::encodeName(choice->contractorLogo).toStdString());
    }
    return choice;
}

QString CertificateExport::askTarget(const CertificateChoice& choice, const Selection& selection)
{
    const Language language = m_settings.language();
    const QString title = loadText("STR_EXPORTCERTIFICATE", language);
    // Reports are named by the first one's file: "a №2.pdf", or "a 3 reports.pdf" for several.
    const bool ofReports = choice.scope == CertificateChoice::Scope::SelectedReport;
    // front() needs a report, so the scope SelectedReport may come only with a selection that has
    // one.
    const DocumentFile* named = ofReports ? selection.reports.front().file : selection.current.file;
    const DocumentNode& firstReport =
        selection.reports.empty() ? selection.current : selection.reports.front();
    // Three selected reports give "3 reports", a single one gives the text of its entry, and a
    // current node without an entry gives nothing.
    const QString reportsText =
        selection.reports.size() > 1 ? QStringLiteral("%1 reports").arg(selection.reports.size())
        : firstReport.entry ? QString::fromStdString(firstReport.file->entry(*firstReport.entry).text())
                            : QString();
    const QString offered = offeredName(choice, named ? shownName(*named) : QString(), reportsText);
    const SaveAnswer answer = m_dialogs.getSaveFileName(&m_window, title, offered, pdfFilters(language));
    if (answer.fileName.isEmpty())
        return {};
    const QString pdf = QStringLiteral(".pdf");
    // With the first filter "cable" becomes "cable.pdf" and "cable.pdf" stays; with another filter
    // the name is taken as typed. This comes before the checks below so that they judge the name
    // that will be written.
    const QString target =
        answer.filterIndex == 1 && !answer.fileName.endsWith(pdf) ? answer.fileName + pdf : answer.fileName;
    // When the first check refuses the target, the question about replacing a file is not asked.
    if (exportOverInput(m_dialogs, m_window, m_session, target, language) ||
        !mayReplace(m_dialogs, m_window, title, target))
        return {};
    return target;
}

std::shared_ptr<CertificateExport::ExportRun> CertificateExport::prepareRun(const CertificateChoice& choice,
                                                                            const Selection& selection,
                                                                            const QString& target)
{
    using Scope = CertificateChoice::Scope;
    // Each scope is reduced to a list of nodes, so the copying below is the same for all three. A
    // node with an empty entry stands for a whole file.
    std::vector<DocumentNode> nodes;
    if (choice.scope == Scope::AllFiles) {
        const Document& document = m_session.document();
        for (std::size_t i = 0; i < document.fileCount(); ++i)
            nodes.push_back({&document.file(i), {}});
    } else if (choice.scope == Scope::SelectedReport) {
        nodes = selection.reports;
    } else {
        nodes.push_back({selection.current.file, {}});
    }
    auto run = std::make_shared<ExportRun>();
    // A job's labels, test times and retests as they stand now.
    run->sources = certificateSourcesOf(nodes, marksOf(m_openJob.labels()));
    CertificateRequest& request = run->request;
    request.evaluation = m_settings.evaluation();
    request.onlyFailing = choice.onlyFailing;
    request.contractor = choice.contractorName.toStdString();
    // The planned labels not tested follow the reports of files, as on the Summary page.
    if (m_openJob.isOpen()) {
        request.job = m_openJob.job().details;
        if (choice.scope != Scope::SelectedReport)
            request.notTested = m_openJob.notTestedLabels();
    }
    CertificateSetup& setup = run->setup;
    // The certificate's own language, which may differ from that of the settings used for messages
    // in the window.
    setup.language = choice.language;
    setup.paper = choice.letterPaper ? QPageSize::Letter : QPageSize::A4;
    setup.date = QDateTime::currentDateTime();
    setup.decimalSeparator = systemDecimalSeparator();
    // A logo that cannot be read does not stop the export; the setup then carries a null image.
    if (!choice.contractorLogo.isEmpty()) {
        QImageReader reader(choice.contractorLogo);
        setup.contractorLogo = reader.read();
        if (setup.contractorLogo.isNull())
            m_statusBar.showMessage(
                loadText("STR_CERT_LOGOUNREAD", m_settings.language()).arg(choice.contractorLogo));
    }
    run->target = QFile::encodeName(target).toStdString();
    run->targetShown = target;
    return run;
}

void CertificateExport::launch(std::shared_ptr<ExportRun> run)
{
    // Set before showProgress() below and before the worker starts, since cancel() and
    // showProgress() do nothing without a run.
    m_run = run;
    // Captures the run by value, which keeps it alive for the worker after finish() has let go of
    // m_run, and does not capture `this`: the worker touches no member of the window's object.
    m_worker = QThread::create([run] {
        // The fingerprints of the reports and files that are as read, from their files read again.
        readDigestsAgain(run->sources, run->request.evaluation, run->reading);
        // Leaves `done` false and `failure` empty, which finish() reports as cancelled.
        if (run->cancelled)
            return;
        // Moves the files and reports out of the run, so its sources must not be read after this
        // point.
        const CertificateContents contents =
            certificateContents(run->request, std::move(run->sources.files), std::move(run->sources.reports));
        // Returning false asks the drawing to stop.
        const auto progress = [&run](int written, int pages) {
            run->written = written;
            run->pages = pages;
            return !run->cancelled;
        };
        // Drawn on every core, each page written to the file as it is done; the file is replaced
        // whole or not at all, and not once cancelled.
        const auto pages = [&](const ContentsSink& sink) {
            return writeCertificateInto(sink, contents, run->setup, progress);
        };
        const Result<void> written = replaceFileContents(run->target, pages);
        // An unsuccessful write after a cancel is the expected end and not an error to show. If
        // the cancel comes too late and the file was written, `done` is still true and the export
        // counts as written.
        if (!written && !run->cancelled)
            run->failure = written.failure();
        run->done = written.ok();
    });
    // Emitted from the worker's thread but received by an object of the window's thread, so
    // finish() runs there through the event loop and may use widgets. The escape, cursor and timer
    // set below are undone in it.
    connect(m_worker, &QThread::finished, this, &CertificateExport::finish);
    m_escape->setOn(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_progressTimer.start();
    showProgress();
    m_worker->start();
}

// Only raises the flags and returns at once; the export counts as running until the worker has
// noticed and finish() has run. One flag stops the reading again, the other the drawing.
void CertificateExport::cancel()
{
    if (m_run) {
        m_run->cancelled = true;
        m_run->reading.cancelled = true;
    }
}

void CertificateExport::showProgress()
{
    // The worker stores `written` before `pages`, so a poll between the two may find 1 and 0; the
    // larger of both is shown as the total, giving 1 of 1 rather than 1 of 0.
    if (m_run)
        m_statusBar.showMessage(loadText("STR_CERT_EXPORTING", m_settings.language())
                                    .arg(m_run->written.load())
                                    .arg(std::max(m_run->pages.load(), m_run->written.load())));
}

void CertificateExport::finish()
{
    // The signal is emitted shortly before the thread has really ended, so wait for that before
    // deleting it.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // Taken out of the member so that the object is idle before a failure dialog opens, while the
    // result stays readable here.
    const std::shared_ptr<ExportRun> run = std::move(m_run);
    m_progressTimer.stop();
    m_escape->setOn(false);
    QApplication::restoreOverrideCursor();
    const Language language = m_settings.language();
    if (run->failure) {
        m_statusBar.clearMessage();
        showWriteFailure(m_dialogs, m_window, *run->failure, language);
    } else if (run->done) {
        m_statusBar.showMessage(loadText("STR_CERT_WRITTEN", language).arg(run->targetShown));
    } else {
        m_statusBar.showMessage(loadText("STR_CERT_CANCELLED", language));
    }
    // Comes last, when the worker is gone and the window restored, so a receiver finds
    // isExporting() false and may call start() again.
    emit finished(run->done);
}

} // namespace kv
