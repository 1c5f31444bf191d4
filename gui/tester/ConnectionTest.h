#pragma once
// The Options dialog's connection test: asks the tester whether it answers, off the window's thread,
// and says what it found in the interface language.

#include "tester/ReportFetch.h"
#include "texts/TextTables.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace kv {

class ConnectionTest : public QObject
{
    Q_OBJECT
public:
    // No test running; the fetch's default timeouts.
    explicit ConnectionTest(QObject* parent = nullptr);
    // A test still running is ended, within a second or so.
    ~ConnectionTest() override;

    // The timeouts of the tests started from now on.
    void setOptions(const FetchOptions& options) { m_options = options; }

    // Asks the tester at `address` (an IPv4 address or a host name) on `port` whether it answers and
    // returns at once; finished() tells the answer in `language`. A test still running is ended first.
    void start(const QString& address, int port, Language language);
    // Ends a test still running, within a second or so; it tells nothing.
    void stop();

    // What a test of the tester at `address` found, in `language`.
    static QString answerText(const Result<TesterAnswer>& answer, const QString& address, Language language);

signals:
    // A test ended: whether the tester answered, and the words for it.
    void finished(bool answers, const QString& words);

private:
    FetchOptions m_options;
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_abort; // the running test's own
};

} // namespace kv
