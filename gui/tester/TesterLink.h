#pragma once
// The link to the tester: Get report fetches its newest report file into the last open folder,
// telling how it goes in the status bar, where it can be cancelled (Esc); Options edits the
// tester's address and tests whether the tester answers there.

#include "tester/ReportFetch.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QStatusBar;
class QToolButton;
class QWidget;

namespace kv {

class Dialogs;
class EscapeCancels;
class FetchWorker;
class Settings;
class TesterAddressDialog;

class TesterLink : public QObject
{
    Q_OBJECT
public:
    // Fetches from the address in `settings` at the TFTP port `port` (69 on a real tester) and tells
    // `statusBar`; the Options dialog belongs to `window` and runs through `dialogs`.
    TesterLink(Settings& settings, Dialogs& dialogs, QStatusBar& statusBar, int port, QWidget& window);
    ~TesterLink() override;

    // Get report: starts a fetch and returns at once; an address that is no tester address starts
    // nothing. While it runs, the status bar shows the bytes received and a Cancel button
    // ("fetchCancel"), and Esc in the window cancels it rather than ending the program. Fetches
    // still running when the link goes are ended.
    void getReport();
    // Cancels the running fetches and returns at once: each ends within a second or so, fails as
    // cancelled and leaves no file.
    void cancelFetches();
    // Ends the fetches still running within a second or so, as closing the window does: each fails
    // and leaves no file.
    void stopFetches();
    // Whether a fetch is running.
    bool isFetching() const;
    // Options: the address typed becomes the tester's address when the user says OK and the dialog
    // takes it (an IPv4 address or a host name), also when it is unchanged.
    void editAddress();
    // The timeouts of fetches and connection tests started from now on (tests shorten them).
    void setFetchOptions(const FetchOptions& options);

signals:
    // A fetch brought a new report file to `path`.
    void reportFetched(const QString& path);

private:
    // The status bar's progress of the running fetches, or nothing when none runs.
    void showProgress();

    Settings& m_settings;
    Dialogs& m_dialogs;
    QStatusBar& m_statusBar;
    int m_port;
    TesterAddressDialog* m_addressDialog;
    FetchWorker* m_worker = nullptr; // made at the first fetch
    FetchOptions m_options;
    QToolButton* m_cancel;
    EscapeCancels* m_escape;
    QTimer m_progressTimer;
    QString m_address; // of the fetch started last
};

} // namespace kv
