/*
 * Gives each fetch a thread, an abort flag and an id, kept in m_jobs until the thread is joined.
 * The thread words its own outcome and queues done(), which removes the job and emits the signals.
 * waitForAll() may join and remove jobs earlier; their queued done() then finds no job but still
 * tells the result. m_jobs has no lock, so the methods belong on the object's thread.
 */
#include "gui/tester/FetchWorker.h"

#include "texts/FailureText.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <system_error>
#include <utility>

namespace kv {

FetchWorker::FetchWorker(QObject* parent) : QObject(parent) {}

FetchWorker::~FetchWorker()
{
    abortAll();
}

bool FetchWorker::start(const QString& address, const QString& folder, int port, Language language)
{
    const std::string host = address.toStdString();
    if (!validTesterAddress(host))
        return false;
    const std::string into = QFile::encodeName(folder).toStdString();
    const quint64 id = ++m_nextId;
    emit statusChanged(loadText("STR_GETTINGREPORT", language).arg(address));
    FetchOptions options = m_options;
    const auto abort = std::make_shared<std::atomic<bool>>(false);
    options.abort = abort.get();
    // A new counter for each fetch: an older one goes on writing to its own, so received() follows
    // the latest.
    m_received = std::make_shared<std::atomic<std::uint64_t>>(0);
    options.progress = [received = m_received](std::uint64_t bytes) { *received = bytes; };
    auto fetch = [this, id, host, port, into, language, options, abort] {
        const Result<std::string> fetched = fetchReport(host, port, into, options);
        const QString path =
            fetched ? QFile::decodeName(QByteArray::fromStdString(fetched.value())) : QString();
        const QString error = fetched ? QString() : failureText(fetched.failure(), language);
        const QString status =
            fetched ? QFileInfo(path).fileName() : loadText("STR_FETCHFAILED", language).arg(error);
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, id, path, error, status] { done(id, path, error, status); }, Qt::QueuedConnection);
    };
    try {
        // The queued done() waits for this thread's event loop, so it cannot look for the job
        // before it is stored.
        m_jobs.emplace(id, Job{std::thread(std::move(fetch)), abort});
    } catch (const std::system_error& e) { // no thread to be had: the fetch ends before it starts
        const QString error = failureText(Failure{FailureKind::TransferFailed, {}, 0, e.what()}, language);
        emit statusChanged(loadText("STR_FETCHFAILED", language).arg(error));
        emit finished({}, error);
    }
    return true;
}

void FetchWorker::waitForAll()
{
    for (auto& job : m_jobs)
        job.second.thread.join();
    m_jobs.clear();
}

void FetchWorker::cancelAll()
{
    for (auto& job : m_jobs)
        *job.second.abort = true;
}

void FetchWorker::abortAll()
{
    // Every flag is set before the first join, so the fetches wind down together, not one after
    // another.
    cancelAll();
    waitForAll();
}

void FetchWorker::done(quint64 id, const QString& path, const QString& error, const QString& status)
{
    if (const auto job = m_jobs.find(id); job != m_jobs.end()) {
        // The join is short, as queuing this call is the thread's last step. The job is erased
        // before the signals, so a slot that reads running() no longer counts it.
        job->second.thread.join();
        m_jobs.erase(job);
    }
    emit statusChanged(status);
    emit finished(path, error);
}

} // namespace kv
