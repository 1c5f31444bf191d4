/*
 * Puts chosen or dropped files in place of the open ones, settling unsaved changes before anything
 * is let go. Drops arrive through an event filter on the window. Paths with a job file among them
 * go to the job commands, others to the file opening once the open job is closed. openFiles()
 * neither asks nor closes a job itself, so that must be done before it is called.
 */
#include "gui/job/OpenInPlace.h"

#include "gui/common/DroppedFiles.h"
#include "gui/files/FileOpening.h"
#include "gui/files/UnsavedChanges.h"
#include "gui/job/JobCommands.h"
#include "session/Session.h"

#include <QDropEvent>
#include <QWidget>

#include <algorithm>

namespace kv {

OpenInPlace::OpenInPlace(Session& session, FileOpening& opening, JobCommands& jobCommands, Saving& saving,
                         Dialogs& dialogs, QWidget& window)
    : QObject(&window), m_document(session.document()), m_job(session.job()), m_opening(opening),
      m_jobCommands(jobCommands), m_saving(saving), m_dialogs(dialogs), m_window(window)
{
    m_window.installEventFilter(this);
}

bool OpenInPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag enter event is also a drag move event, so one cast serves both; unless the enter
        // is accepted, Qt delivers no drop.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!localFiles(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = localFiles(drop->mimeData());
        if (!paths.isEmpty()) {
            drop->acceptProposedAction();
            openDropped(paths);
        }
        return true;
    }
    default:
        return false;
    }
}

bool OpenInPlace::mayLeaveEdits()
{
    // A refusal at the files' question ends it here, and the job's question is not asked.
    return settleUnsavedChanges(m_document, m_saving, m_dialogs, m_window) && m_jobCommands.settleUnsaved();
}

void OpenInPlace::openChosen()
{
    if (!mayLeaveEdits())
        return;
    m_opening.open();
    // Files opened in place of the tree leave the job behind.
    if (m_opening.isLoading())
        leaveJob();
}

void OpenInPlace::openJobChosen()
{
    if (mayLeaveEdits())
        m_jobCommands.openChosen();
}

void OpenInPlace::openDropped(const QStringList& paths)
{
    if (filesWithUnsavedChanges(m_document).isEmpty() && !m_job.hasUnsavedChanges()) {
        open(paths);
        return;
    }
    // The file manager waits for the drop to end: the question comes once it has.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            // This runs after the caller's list may be gone, hence the copy of the paths.
            if (mayLeaveEdits())
                open(paths);
        },
        Qt::QueuedConnection);
}

void OpenInPlace::openFiles(const QStringList& paths)
{
    // The first job file wins and the other paths are ignored: a report and two jobs open only the
    // first job.
    if (const auto job = std::find_if(paths.begin(), paths.end(), isJobFile); job != paths.end())
        m_jobCommands.open(*job);
    else
        m_opening.load(paths);
}

void OpenInPlace::open(const QStringList& paths)
{
    // With a job file among the paths, the open job is not closed here; replacing it is left to
    // the job commands.
    if (std::none_of(paths.begin(), paths.end(), isJobFile))
        leaveJob();
    openFiles(paths);
}

void OpenInPlace::leaveJob()
{
    if (m_job.isOpen()) {
        m_job.close();
        emit jobLeft();
    }
}

} // namespace kv
