/*
 * Runs the commands on the session's job and matches its labels to reports in the background.
 * Opening a job replaces the session's job, marks its labels as pending and starts loading its
 * files; the end of that load starts the matching in a worker thread, whose result comes back to
 * the window's thread as a queued call and is applied there. The pending flag tells a job's load
 * from other loads, and a generation number tells the newest matching from one it replaced. The
 * progress object exists from the start of a matching until its result is taken, and the busy
 * cursor with it.
 */
#include "gui/job/JobCommands.h"

#include "gui/common/Dialogs.h"
#include "gui/common/EscapeCancels.h"
#include "gui/files/FileFilters.h"
#include "gui/files/FileOpening.h"
#include "gui/files/Saving.h"
#include "gui/job/JobDialogs.h"
#include "job/JobFile.h"
#include "job/JobLoading.h"
#include "session/Session.h"
#include "settings/Settings.h"
#include "texts/FailureText.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStatusBar>
#include <QWidget>

namespace kv {

namespace {

// Paths in the job and its file functions are byte strings in the system's file name encoding;
// this and decoded() convert at the border to Qt.
std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString decoded(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// How often the status bar shows how far matching got.
constexpr int PROGRESS_INTERVAL_MS = 100;

// The window's status bar, found by its name: the commands show their progress where loading does.
QStatusBar* statusBarOf(QWidget& window)
{
    // Null when the window has no status bar of that name, so each caller tests the result.
    return window.findChild<QStatusBar*>(QStringLiteral("statusBar"));
}

} // namespace

bool isJobFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".kvjob"), Qt::CaseInsensitive);
}

JobCommands::JobCommands(Session& session, FileOpening& opening, const Settings& settings, Dialogs& dialogs,
                         QWidget& window)
    : QObject(&window), m_session(session), m_job(session.job()), m_opening(opening), m_settings(settings),
      m_dialogs(dialogs), m_window(window),
      m_escape(new EscapeCancels(
          window, [this] { cancelLabels(); }, this))
{
    setObjectName(QStringLiteral("jobCommands"));
    // With one thread, matchings run one after another: a new one waits until the cancelled one
    // before it has returned.
    m_worker.setMaxThreadCount(1);
    m_progressTimer.setInterval(PROGRESS_INTERVAL_MS);
    connect(&m_progressTimer, &QTimer::timeout, this, &JobCommands::showProgress);
    connect(&m_opening, &FileOpening::loadFinished, this, &JobCommands::applyLabels);
}

// The worker's task uses this object to post its result, so it must have ended before the members
// go. Cancelling first keeps the wait short. If its result was not taken, finishMatching has not
// run, and the busy cursor is still to be removed.
JobCommands::~JobCommands()
{
    cancelLabels();
    m_worker.waitForDone();
    if (m_progress)
        QGuiApplication::restoreOverrideCursor();
}

// A load begun for an earlier job may still be running. Clearing the pending flag keeps its end
// from starting a matching for the new, empty job.
void JobCommands::startNew()
{
    cancelLabels();
    m_labelsPending = false;
    m_session.history().push(m_job.startEmpty(m_session.evaluation().get()));
    // The new job's rule and link type judge from now on, as an opened job's do.
    m_session.evaluation().set(evaluationOf(m_job.job()));
    emit jobChanged();
}

void JobCommands::openChosen()
{
    const Language language = m_settings.language();
    const QStringList chosen = m_dialogs.getOpenFileNames(&m_window, loadText("STR_OPENJOB", language),
                                                          QString(), jobFilters(language));
    if (!chosen.isEmpty())
        open(chosen.first());
}

void JobCommands::open(const QString& path)
{
    FileStamp onDisk;
    // The job is read before anything else is touched, so on failure the open job and a matching
    // that is running go on undisturbed.
    Result<Job> read = readJobFile(encoded(path), &onDisk);
    if (!read) {
        m_dialogs.critical(&m_window, loadText("PROGNAME", m_settings.language()),
                           failureText(read.failure(), m_settings.language()));
        return;
    }
    cancelLabels();
    // The files are read and judged with the job's standard and pair count, the evaluation from now on.
    QStringList files;
    for (const std::string& file :
         m_session.openJob(std::move(read).value(), encoded(QFileInfo(path).absoluteFilePath()), onDisk))
        files.append(decoded(file));
    // Set before the load starts, so that loadFinished finds the flag whenever it arrives. The
    // signal below tells of the job itself; takeLabels sends it again once the labels are given.
    m_labelsPending = true;
    emit jobChanged();
    m_opening.load(files);
    // A job received from someone else may name any file of this computer: said before it is trusted.
    QStringList outside;
    for (const JobFileEntry& file : m_job.job().files)
        if (isOutsideJobFolder(file.path))
            outside.append(decoded(file.path));
    if (!outside.isEmpty())
        m_dialogs.information(
            &m_window, loadText("PROGNAME", m_settings.language()),
            loadText("STR_JOBFILESOUTSIDE", m_settings.language()).arg(outside.join(u'\n')));
}

// Runs at the end of every load, also one that has nothing to do with a job, and returns at once
// unless open() left labels pending. The flag is cleared so that one opened job starts one
// matching.
void JobCommands::applyLabels()
{
    if (!m_labelsPending)
        return;
    m_labelsPending = false;
    // The worker reads this shared constant object and not the job, which stays with the window's
    // thread. takeLabels gets the same object, so the result is applied together with the sources
    // it was found from.
    auto sources = std::make_shared<const LabelSources>(m_job.labelSources());
    // Override cursors stack. If an earlier matching has not been finished, its cursor is still
    // set and is taken over, so that the single restore in finishMatching is enough.
    if (!m_progress)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // A fresh object, so a cancel meant for the earlier matching does not stop this one; the
    // earlier worker holds its own pointer to the old object.
    m_progress = std::make_shared<LoadProgress>();
    m_reportCount = sources->reportCount;
    m_escape->setOn(true);
    showProgress();
    m_progressTimer.start();
    // The generation is raised here in the window's thread, when the task is made. If matching 1
    // is followed by matching 2 before its result is taken, the result arrives with 1 while
    // m_generation is 2, and is dropped.
    m_worker.start([this, generation = ++m_generation, sources, progress = m_progress] {
        auto found = std::make_shared<const LabelsFound>(findLabels(*sources, *progress));
        QMetaObject::invokeMethod(
            this, [this, generation, sources, found] { takeLabels(generation, sources, found); },
            Qt::QueuedConnection);
    });
}

// Only raises a flag for the worker to see. The cursor, the timer and Esc stay as they are until
// the worker has returned and takeLabels runs, so isApplyingLabels() remains true for that while.
void JobCommands::cancelLabels()
{
    if (m_progress)
        m_progress->cancelled = true;
}

void JobCommands::takeLabels(std::uint64_t generation, const std::shared_ptr<const LabelSources>& sources,
                             const std::shared_ptr<const LabelsFound>& found)
{
    // The progress, cursor and timer now belong to the newer matching, so a result that was outrun
    // must leave without finishing them.
    if (generation != m_generation)
        return;
    // Comes before the messages below: it clears the status bar, which would wipe out the
    // cancelled message, and it removes the busy cursor before a dialog opens.
    finishMatching();
    const Language language = m_settings.language();
    if (!found->complete) {
        if (QStatusBar* bar = statusBarOf(m_window))
            bar->showMessage(loadText("STR_LABELSCANCELLED", language));
        return;
    }
    const std::vector<std::string> changed = m_job.applyFound(*sources, *found);
    emit jobChanged();
    if (changed.empty())
        return;
    QStringList names;
    for (const std::string& name : changed)
        names.append(decoded(name));
    m_dialogs.information(&m_window, loadText("PROGNAME", language),
                          loadText("STR_JOBFILESCHANGED", language).arg(names.join(QLatin1Char('\n'))));
}

void JobCommands::showProgress()
{
    // The count of work done is capped at the number of reports, so the text can't show more than
    // the total: 40010 of 40000 would read 40000 of 40000.
    if (QStatusBar* bar = statusBarOf(m_window); bar && m_progress)
        bar->showMessage(loadText("STR_MATCHINGLABELS", m_settings.language())
                             .arg(std::min<std::uint64_t>(m_progress->done, m_reportCount))
                             .arg(m_reportCount));
}

void JobCommands::finishMatching()
{
    // Without a progress object no cursor was set, and restoring one here would take away a cursor
    // set by someone else.
    if (!m_progress)
        return;
    m_progress.reset();
    m_progressTimer.stop();
    m_escape->setOn(false);
    if (QStatusBar* bar = statusBarOf(m_window))
        bar->clearMessage();
    QGuiApplication::restoreOverrideCursor();
}

void JobCommands::editDetails()
{
    if (!m_job.isOpen())
        return;
    JobDetailsDialog dialog(m_job.job(), m_settings.language(), &m_window);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;
    m_job.setDetails(dialog.details());
    // The rule and link type judge from now on, and the job follows the evaluation as it does a menu's.
    Evaluation chosen = m_session.evaluation().get();
    chosen.rule = dialog.rule();
    chosen.link = dialog.link();
    m_session.evaluation().set(chosen);
    emit jobChanged();
}

bool JobCommands::save()
{
    if (!m_job.isOpen())
        return false;
    const Language language = m_settings.language();
    // An empty path marks a new job, and only then is the user asked for a name; a job that has a
    // file is written there without a dialog.
    QString path = decoded(m_job.path());
    if (path.isEmpty()) {
        const QString title = loadText("STR_SAVEJOB", language);
        const QString offered = m_job.job().details.name.empty()
                                    ? QStringLiteral("job.kvjob")
                                    : decoded(m_job.job().details.name) + QStringLiteral(".kvjob");
        const SaveAnswer answer = m_dialogs.getSaveFileName(&m_window, title, offered, jobFilters(language));
        if (answer.fileName.isEmpty())
            return false;
        path = answer.fileName;
        // The suffix test ignores case, so "Site.KVJOB" stays as typed, while "Site" becomes
        // "Site.kvjob" with the first filter.
        if (answer.filterIndex == 1 && !isJobFile(path))
            path += QStringLiteral(".kvjob");
        if (!mayReplace(m_dialogs, m_window, title, path))
            return false;
    }
    const std::string target = encoded(QFileInfo(path).absoluteFilePath());
    Result<void> saved = m_job.save(target);
    // Another program wrote the job since it was read here: its changes go only when the user says so.
    if (!saved && saved.failure().kind == FailureKind::JobChangedOnDisk) {
        if (!m_dialogs.question(&m_window, loadText("STR_SAVEJOB", language),
                                loadText("STR_JOBCHANGEDONDISK", language).arg(QFileInfo(path).fileName())))
            return false;
        // The second argument lets this attempt go over the changed file. Its result replaces the
        // first, so the check below catches a failure of either attempt.
        saved = m_job.save(target, true);
    }
    if (!saved) {
        showWriteFailure(m_dialogs, m_window, saved.failure(), language);
        return false;
    }
    emit jobChanged();
    return true;
}

bool JobCommands::settleUnsaved()
{
    if (!m_job.hasUnsavedChanges())
        return true;
    // Numbers the buttons in the order they are listed in the question below.
    enum Button
    {
        SAVE,
        DISCARD,
        CANCEL
    };
    const Language language = m_settings.language();
    const QString name =
        m_job.path().empty() ? loadText("STR_NEWJOB", language) : QFileInfo(decoded(m_job.path())).fileName();
    const Message question{
        Message::Kind::Question,
        loadText("PROGNAME", language),
        loadText("STR_UNSAVEDJOB", language).arg(name),
        {loadText("BTN_SAVE", language), loadText("BTN_DISCARD", language), loadText("BTN_CANCEL", language)},
        SAVE,
        CANCEL};
    switch (m_dialogs.showMessage(&m_window, question)) {
    case SAVE:
        // The result is passed on, so cancelling the Save dialog or failing to write also stops
        // what would close the job.
        return save();
    case DISCARD:
        return true;
    default:
        return false;
    }
}

} // namespace kv
