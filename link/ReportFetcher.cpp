/*
 * Fetches each report on a thread of its own and brings the outcome back as signals. The worker
 * calls FetchReport and queues Done to the object's thread, where the worker is joined, its m_jobs
 * entry dropped and the result announced. Workers never touch m_jobs themselves.
 */
#include "link/ReportFetcher.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <system_error>
#include <utility>

namespace kv {

ReportFetcher::ReportFetcher(QObject* parent) : QObject(parent) {}

ReportFetcher::~ReportFetcher()
{
    // A std::thread destroyed while joinable ends the program, and a running job still uses this
    // object, so destruction blocks until each has ended.
    WaitForAll();
}

bool ReportFetcher::Start(const QString& lastIP, const QString& lastOpenPath, int port)
{
    const std::string host = lastIP.toStdString();
    if (!ValidTesterAddress(host))
        return false;
    const std::string folder = QFile::encodeName(lastOpenPath).toStdString();
    const quint64 id = ++m_nextId;
    emit StatusChanged("Get report file from " + lastIP + ", please wait ... ");
    auto fetch = [this, id, host, port, folder, options = m_options] {
        const FetchResult result = FetchReport(host, port, folder, options);
        const QString path = QFile::decodeName(QByteArray::fromStdString(result.path));
        const QString error = QString::fromStdString(result.error);
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, id, path, error] { Done(id, path, error); }, Qt::QueuedConnection);
    };
    try {
        m_jobs.emplace(id, std::thread(std::move(fetch)));
    } catch (const std::system_error& e) { // no thread to be had: the fetch ends before it starts
        emit StatusChanged(QString::fromLocal8Bit(e.what()));
        // Here Finished is emitted before Start returns, and Start still returns true: false means
        // only a refused address.
        emit Finished({}, QString::fromLocal8Bit(e.what()));
    }
    return true;
}

void ReportFetcher::WaitForAll()
{
    for (auto& job : m_jobs)
        job.second.join();
    m_jobs.clear();
}

void ReportFetcher::Done(quint64 id, const QString& path, const QString& error)
{
    // After WaitForAll a queued Done finds no entry: it skips the join but still emits its
    // signals.
    if (const auto job = m_jobs.find(id); job != m_jobs.end()) {
        job->second.join();
        m_jobs.erase(job);
    }
    emit StatusChanged(error.isEmpty() ? QFileInfo(path).fileName() : error);
    emit Finished(path, error);
}

} // namespace kv
