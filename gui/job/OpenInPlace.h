#pragma once
// Files opened in place of those open (Open, files from the file manager dropped on the window, the
// program's command line): the question about unsaved changes first; a job file opens as a job,
// report files leave the open job behind.

#include <QObject>
#include <QStringList>

class QWidget;

namespace kv {

class Dialogs;
class Document;
class FileOpening;
class JobCommands;
class JobSession;
class Saving;
class Session;

class OpenInPlace : public QObject
{
    Q_OBJECT
public:
    // Opens through `opening` and `jobCommands` in place of the files and the job of `session`, saving
    // through `saving`; the questions run through `dialogs` over `window`, which takes the drops of
    // local files from now on while it accepts drops.
    OpenInPlace(Session& session, FileOpening& opening, JobCommands& jobCommands, Saving& saving,
                Dialogs& dialogs, QWidget& window);

    // Whether what would replace the files and the job may go on: nothing unsaved, or the user saved
    // or chose to discard each (Save, Discard, Cancel).
    bool mayLeaveEdits();
    // Open: the file dialog, the files chosen in place of those open.
    void openChosen();
    // Open job: the file dialog for a job file, which opens in place of the files open.
    void openJobChosen();
    // Files dropped on the window or the tree; the question comes once the drop has ended.
    void openDropped(const QStringList& paths);
    // Files named on the command line, in an empty window.
    void openFiles(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The job open was left behind.
    void jobLeft();

private:
    // A job among `paths` opens as the job; otherwise the report files, the job left behind.
    void open(const QStringList& paths);
    void leaveJob();

    const Document& m_document;
    JobSession& m_job;
    FileOpening& m_opening;
    JobCommands& m_jobCommands;
    Saving& m_saving;
    Dialogs& m_dialogs;
    QWidget& m_window;
};

} // namespace kv
