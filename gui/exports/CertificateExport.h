#pragma once
// The Export certificate command: asks what to export, offers a name that follows the choice, and
// writes the certificate on a worker thread, its progress in the status bar, Esc cancelling it; a
// cancelled or failed export leaves no file, an existing file as it was.

#include "gui/exports/CertificateDialog.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

class QStatusBar;
class QWidget;

namespace kv {

class Dialogs;
class EscapeCancels;
class JobSession;
class ReportTree;
class Session;
class Settings;

class CertificateExport : public QObject
{
    Q_OBJECT
public:
    // Exports the files of `session` (those selected in `tree`, or all), judged with `settings`, which
    // keeps the paper and the contractor chosen, with the details, labels, test times and planned
    // labels of the session's job while one is open; dialogs through `dialogs` over `window`, the
    // progress in `statusBar`. Named "certificateExport".
    CertificateExport(const Session& session, ReportTree& tree, Settings& settings, Dialogs& dialogs,
                      QStatusBar& statusBar, QWidget& window);
    // An export still running is cancelled and waited for; it leaves no file.
    ~CertificateExport() override;

    // The command: the question, the file's name, then the export on its worker. Nothing while an
    // export runs.
    void start();
    // Whether an export runs; Esc then cancels it rather than ending the program.
    bool isExporting() const { return m_worker != nullptr; }
    // Stops the export running; nothing is written.
    void cancel();

    // The name offered for `choice` of the file node named `fileName` (empty when none is selected)
    // and of the reports `reportText` ("№3", "3 reports"): "cable.pdf", "cable №3.pdf", "certificate.pdf",
    // with " failing" before ".pdf" for failing cables only.
    static QString offeredName(const CertificateChoice& choice, const QString& fileName,
                               const QString& reportText);

signals:
    // The export is over: `written` when the file was written.
    void finished(bool written);

private:
    struct ExportRun;
    struct Selection;
    // The question what to export, proposed from `selection` and the settings; none when declined.
    std::optional<CertificateChoice> askChoice(const Selection& selection);
    // The file to write `choice` of `selection` to, asked for and allowed to be replaced; empty when
    // declined.
    QString askTarget(const CertificateChoice& choice, const Selection& selection);
    // What the worker needs for `choice` of `selection` written to `target`, copied from the tree so
    // that the user may go on editing meanwhile.
    std::shared_ptr<ExportRun> prepareRun(const CertificateChoice& choice, const Selection& selection,
                                          const QString& target);
    // Starts `run` on the worker, its progress shown, Esc cancelling it.
    void launch(std::shared_ptr<ExportRun> run);
    // The worker is done: the result shown, the status bar, the cursor and Esc as before.
    void finish();
    void showProgress();

    const Session& m_session;
    ReportTree& m_tree;
    const JobSession& m_openJob;
    Settings& m_settings;
    Dialogs& m_dialogs;
    QStatusBar& m_statusBar;
    QWidget& m_window;
    QTimer m_progressTimer;
    std::shared_ptr<ExportRun> m_run; // the export running, shared with its worker
    QThread* m_worker = nullptr;
    EscapeCancels* m_escape; // Esc cancels an export while one runs
};

} // namespace kv
