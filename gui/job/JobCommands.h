#pragma once
// The job's commands in the window: New job, Open job (also a job named on the command line or
// dropped), Save job, and the question about a job's unsaved changes. Opening a job opens its files
// and, once they are read, gives their reports the job's labels and test times.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <memory>

class QWidget;

namespace kv {

class Dialogs;
class EscapeCancels;
class FileOpening;
struct LabelSources;
struct LabelsFound;
struct LoadProgress;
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
    // `opening`, in the language of `settings`; the dialogs run through `dialogs` over `window`, the
    // progress of matching labels shows in the window's status bar.
    JobCommands(Session& session, FileOpening& opening, const Settings& settings, Dialogs& dialogs,
                QWidget& window);
    // Matching still running is cancelled, and its worker waited for.
    ~JobCommands() override;

    // New job: an empty job over the files open, judged with the standard and pair count chosen now; an
    // edit Undo takes back, giving the job before it and the reports' labels back.
    void startNew();
    // Open job: the file dialog for a job file, then open().
    void openChosen();
    // Opens the job at `path`: its files replace those open, and their reports get its labels and
    // test times once read in a worker; files outside the job's folder, and files changed since the
    // job last saw them, are named in a message. A job file that cannot be read shows the error box,
    // and nothing changes.
    void open(const QString& path);
    // Job details: the dialog of the job's details; what it takes is a job edit.
    void editDetails();
    // Save job: writes the job to its file, or to the file the user names for a new job; a job file
    // that cannot be written shows the error box and stays as it was. True when it was written.
    bool save();
    // Whether what would close the job may go on: nothing unsaved, or the user saved it or chose to
    // discard the changes (Save, Discard, Cancel).
    bool settleUnsaved();

    // Whether a job's labels are being matched to its reports in a worker; Esc then cancels it, and
    // the job keeps its labelled reports as they were.
    bool isApplyingLabels() const { return m_progress != nullptr; }
    // Stops the matching running, if any.
    void cancelLabels();

signals:
    // A job was opened or started, its labels given, or it was saved: what shows it changes.
    void jobChanged();

private:
    // Starts matching the job's labels to the files just read, in a worker.
    void applyLabels();
    // What the worker of matching `generation` found: given to the reports unless cancelled or outrun.
    void takeLabels(std::uint64_t generation, const std::shared_ptr<const LabelSources>& sources,
                    const std::shared_ptr<const LabelsFound>& found);
    // The status bar's "Giving the job's labels to the reports: 12000 of 40000".
    void showProgress();
    // The matching is over: the cursor, the status bar and Esc are as before it.
    void finishMatching();

    Session& m_session;
    JobSession& m_job;
    FileOpening& m_opening;
    const Settings& m_settings;
    Dialogs& m_dialogs;
    QWidget& m_window;
    bool m_labelsPending = false; // a job's files are being read: their labels follow
    QThreadPool m_worker;
    QTimer m_progressTimer;
    EscapeCancels* m_escape;
    std::uint64_t m_generation = 0; // of the matching running: results of an earlier one are dropped
    std::shared_ptr<LoadProgress> m_progress; // of the matching running; none when none runs
    std::size_t m_reportCount = 0;            // the reports it keys
};

} // namespace kv
