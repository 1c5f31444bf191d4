#pragma once
// The job's commands in the window: New job, Open job (also a job named on the command line or
// dropped), Save job, and the question about a job's unsaved changes. Opening a job opens its files
// and, once they are read, gives their reports the job's labels and test times.

#include <QObject>
#include <QString>

class QWidget;

namespace kv {

class Dialogs;
class FileOpening;
class JobSession;
class Session;
class Settings;

// Whether `path` names a job file (it ends in ".kvjob", any case).
bool isJobFile(const QString& path);

class JobCommands : public QObject
{
    Q_OBJECT
public:
    // Acts on the job of `session`, its edits in the session's undo history, opening its files through
    // `opening`, in the language of `settings`; the dialogs run through `dialogs` over `window`.
    JobCommands(Session& session, FileOpening& opening, const Settings& settings, Dialogs& dialogs,
                QWidget& window);

    // New job: an empty job over the files open, judged with the standard and pair count chosen now; an
    // edit Undo takes back, giving the job before it and the reports' labels back.
    void startNew();
    // Open job: the file dialog for a job file, then open().
    void openChosen();
    // Opens the job at `path`: its files replace those open, and their reports get its labels and
    // test times once read; a file changed since the job last saw it is named in a message. A job
    // file that cannot be read shows the error box, and nothing changes.
    void open(const QString& path);
    // Job details: the dialog of the job's details; what it takes is a job edit.
    void editDetails();
    // Save job: writes the job to its file, or to the file the user names for a new job; a job file
    // that cannot be written shows the error box and stays as it was. True when it was written.
    bool save();
    // Whether what would close the job may go on: nothing unsaved, or the user saved it or chose to
    // discard the changes (Save, Discard, Cancel).
    bool settleUnsaved();

signals:
    // A job was opened or started, its labels given, or it was saved: what shows it changes.
    void jobChanged();

private:
    void applyLabels();

    Session& m_session;
    JobSession& m_job;
    FileOpening& m_opening;
    const Settings& m_settings;
    Dialogs& m_dialogs;
    QWidget& m_window;
    bool m_labelsPending = false; // a job's files are being read: their labels follow
};

} // namespace kv
