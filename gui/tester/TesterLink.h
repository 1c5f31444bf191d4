#pragma once
// The link to the tester: Get report fetches its newest report file into the last open folder,
// telling how it goes in the status bar; Options edits the tester's address.

#include <QObject>

class QStatusBar;
class QWidget;

namespace kv {

class Dialogs;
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

    // Get report: starts a fetch and returns at once; an address that is no tester address starts
    // nothing. Fetches still running when the link goes are ended.
    void getReport();
    // Ends the fetches still running within a second or so, as closing the window does: each fails
    // and leaves no file.
    void stopFetches();
    // Options: the address as typed becomes the tester's address when the user says OK, also when
    // it is unchanged.
    void editAddress();

private:
    Settings& m_settings;
    Dialogs& m_dialogs;
    QStatusBar& m_statusBar;
    int m_port;
    TesterAddressDialog* m_addressDialog;
    FetchWorker* m_worker = nullptr; // made at the first fetch
};

} // namespace kv
