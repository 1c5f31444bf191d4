#include "gui/job/JobCommands.h"

#include "gui/common/Dialogs.h"
#include "gui/files/FileFilters.h"
#include "gui/files/FileOpening.h"
#include "gui/files/Saving.h"
#include "gui/job/JobDialogs.h"
#include "job/JobFile.h"
#include "session/Session.h"
#include "settings/Settings.h"
#include "texts/FailureText.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace kv {

namespace {

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString decoded(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

bool isJobFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".kvjob"), Qt::CaseInsensitive);
}

JobCommands::JobCommands(Session& session, FileOpening& opening, const Settings& settings, Dialogs& dialogs,
                         QWidget& window)
    : QObject(&window), m_session(session), m_job(session.job()), m_opening(opening), m_settings(settings),
      m_dialogs(dialogs), m_window(window)
{
    setObjectName(QStringLiteral("jobCommands"));
    connect(&m_opening, &FileOpening::loadFinished, this, &JobCommands::applyLabels);
}

void JobCommands::startNew()
{
    m_labelsPending = false;
    m_session.history().push(m_job.startEmpty(m_session.evaluation().get()));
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
    Result<Job> read = readJobFile(encoded(path));
    if (!read) {
        m_dialogs.critical(&m_window, loadText("PROGNAME", m_settings.language()),
                           failureText(read.failure(), m_settings.language()));
        return;
    }
    // The files are read and judged with the job's standard and pair count, the evaluation from now on.
    QStringList files;
    for (const std::string& file :
         m_session.openJob(std::move(read).value(), encoded(QFileInfo(path).absoluteFilePath())))
        files.append(decoded(file));
    m_labelsPending = true;
    emit jobChanged();
    m_opening.load(files);
}

void JobCommands::applyLabels()
{
    if (!m_labelsPending)
        return;
    m_labelsPending = false;
    const std::vector<std::string> changed = m_job.applyLabels();
    emit jobChanged();
    if (changed.empty())
        return;
    QStringList names;
    for (const std::string& name : changed)
        names.append(decoded(name));
    const Language language = m_settings.language();
    m_dialogs.information(&m_window, loadText("PROGNAME", language),
                          loadText("STR_JOBFILESCHANGED", language).arg(names.join(QLatin1Char('\n'))));
}

void JobCommands::editDetails()
{
    if (!m_job.isOpen())
        return;
    JobDetailsDialog dialog(m_job.job().details, m_settings.language(), &m_window);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;
    m_job.setDetails(dialog.details());
    emit jobChanged();
}

bool JobCommands::save()
{
    if (!m_job.isOpen())
        return false;
    const Language language = m_settings.language();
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
        if (answer.filterIndex == 1 && !isJobFile(path))
            path += QStringLiteral(".kvjob");
        if (!mayReplace(m_dialogs, m_window, title, path))
            return false;
    }
    if (const Result<void> saved = m_job.save(encoded(QFileInfo(path).absoluteFilePath())); !saved) {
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
        return save();
    case DISCARD:
        return true;
    default:
        return false;
    }
}

} // namespace kv
