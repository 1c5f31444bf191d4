/*
 * Runs checkTester() on a thread of its own and hands the worded answer back to the object's
 * thread, where finished() is emitted. There is one thread and one abort flag at a time: start()
 * ends the earlier test through stop() before it makes new ones. The flag also marks which test an
 * answer belongs to, so that a late one is dropped.
 */
#include "gui/tester/ConnectionTest.h"

#include "texts/FailureText.h"

#include <QMetaObject>

#include <system_error>

namespace kv {

ConnectionTest::ConnectionTest(QObject* parent) : QObject(parent) {}

ConnectionTest::~ConnectionTest()
{
    stop();
}

void ConnectionTest::start(const QString& address, int port, Language language)
{
    // Must come first: assigning to a std::thread that is still joinable terminates the program.
    stop();
    m_abort = std::make_shared<std::atomic<bool>>(false);
    FetchOptions options = m_options;
    // options.abort is a bare pointer, so the thread holds this shared owner beside it to keep the
    // flag alive.
    const std::shared_ptr<std::atomic<bool>> abort = m_abort;
    options.abort = abort.get();
    const std::string host = address.toStdString();
    auto test = [this, abort, options, host, address, port, language] {
        const Result<TesterAnswer> answer = checkTester(host, port, options);
        const QString words = answerText(answer, address, language);
        // Queued to this object's thread; a test stopped meanwhile tells nothing.
        QMetaObject::invokeMethod(
            this,
            [this, abort, ok = answer.ok(), words] {
                if (abort != m_abort || abort->load())
                    return;
                emit finished(ok, words);
            },
            Qt::QueuedConnection);
    };
    try {
        m_thread = std::thread(std::move(test));
    } catch (const std::system_error& e) { // no thread to be had: the test ends before it starts
        // Emitted before start() returns, so a caller has to set its waiting state before the
        // call.
        emit finished(false,
                      answerText(Failure{FailureKind::TransferFailed, {}, 0, e.what()}, address, language));
    }
}

void ConnectionTest::stop()
{
    // Also silences a test that has ended but whose answer is still queued.
    if (m_abort)
        *m_abort = true;
    if (m_thread.joinable())
        m_thread.join();
}

QString ConnectionTest::answerText(const Result<TesterAnswer>& answer, const QString& address,
                                   Language language)
{
    if (!answer)
        return loadText("STR_TESTERNOCONNECTION", language).arg(failureText(answer.failure(), language));
    return loadText(answer.value() == TesterAnswer::ReportOffered ? "STR_TESTERANSWERS"
                                                                  : "STR_TESTERANSWERSEMPTY",
                    language)
        .arg(address);
}

} // namespace kv
