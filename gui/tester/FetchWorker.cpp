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
    options.abort = &m_abort;
    auto fetch = [this, id, host, port, into, language, options] {
        const Result<std::string> fetched = fetchReport(host, port, into, options);
        const QString path =
            fetched ? QFile::decodeName(QByteArray::fromStdString(fetched.value())) : QString();
        const QString error = fetched ? QString() : failureText(fetched.failure(), language);
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, id, path, error] { done(id, path, error); }, Qt::QueuedConnection);
    };
    try {
        m_jobs.emplace(id, std::thread(std::move(fetch)));
    } catch (const std::system_error& e) { // no thread to be had: the fetch ends before it starts
        const QString error = failureText(Failure{FailureKind::TransferFailed, {}, 0, e.what()}, language);
        emit statusChanged(error);
        emit finished({}, error);
    }
    return true;
}

void FetchWorker::waitForAll()
{
    for (auto& job : m_jobs)
        job.second.join();
    m_jobs.clear();
}

void FetchWorker::abortAll()
{
    m_abort = true;
    waitForAll();
    m_abort = false;
}

void FetchWorker::done(quint64 id, const QString& path, const QString& error)
{
    if (const auto job = m_jobs.find(id); job != m_jobs.end()) {
        job->second.join();
        m_jobs.erase(job);
    }
    emit statusChanged(error.isEmpty() ? QFileInfo(path).fileName() : error);
    emit finished(path, error);
}

} // namespace kv
