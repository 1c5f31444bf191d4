#pragma once
// The "Get report" command's worker: runs report fetches off the user-interface thread, several at
// once, and tells the window what to show in its status bar.

#include "tester/ReportFetch.h"
#include "texts/TextTables.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

namespace kv {

class FetchWorker : public QObject
{
    Q_OBJECT
public:
    // A worker with no fetch running and the default timeouts.
    explicit FetchWorker(QObject* parent = nullptr);
    ~FetchWorker() override; // ends the running fetches, as abortAll() does

    // Starts fetching the tester's report file from `address` into `folder` (the last open folder,
    // "%USERPROFILE%" for the home folder) and returns at once. An address other than letters,
    // digits, dots and hyphens starts nothing and returns false. A failure is told in `language`.
    bool start(const QString& address, const QString& folder, int port = TFTP_PORT,
               Language language = Language::English);

    // The timeouts and size limit of the fetches started from now on.
    void setOptions(const FetchOptions& options) { m_options = options; }

    // How many fetches have not ended yet.
    int running() const { return int(m_jobs.size()); }

    // The bytes the fetch started last has received so far.
    std::uint64_t received() const { return m_received ? m_received->load() : 0; }

    // Blocks until every fetch started so far has ended, each within its timeouts. Their signals
    // still arrive through the event loop.
    void waitForAll();
    // Asks every running fetch to end within a second or so and returns at once: each fails as
    // cancelled and leaves no file.
    void cancelAll();
    // Ends every running fetch within a second or so and waits for them: each fails and leaves no
    // file. Fetches started afterwards run as usual.
    void abortAll();

signals:
    // "Get report file from " + address + ", please wait ... " (in the language of the fetch) when a
    // fetch starts; then the new file's name, or "No report fetched: " and the reason it failed.
    void statusChanged(const QString& text);
    // Once per fetch: the new file's path, or the empty path and the reason.
    void finished(const QString& path, const QString& error);

private:
    struct Job
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> abort; // this fetch is to end now
    };

    // A fetch ended: its thread is joined, and what it found is told.
    void done(quint64 id, const QString& path, const QString& error, const QString& status);

    FetchOptions m_options;
    quint64 m_nextId = 0;
    std::map<quint64, Job> m_jobs;                          // touched on this object's thread only
    std::shared_ptr<std::atomic<std::uint64_t>> m_received; // of the fetch started last
};

} // namespace kv
