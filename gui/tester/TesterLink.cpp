/*
 * Connects the settings, the fetch worker and the status bar. getReport() makes the worker on
 * first use, starts a fetch and turns on the Cancel button, Esc and the progress timer; the
 * worker's finished() turns them off again once no fetch is left. Cancelling only sets flags and
 * lets the results arrive as usual, while stopFetches() blocks until the threads have ended. The
 * address, folder and language are read from the settings at each fetch, so a change applies from
 * the next one.
 */
#include "gui/tester/TesterLink.h"

#include "gui/common/Dialogs.h"
#include "gui/common/EscapeCancels.h"
#include "gui/tester/FetchWorker.h"
#include "gui/tester/TesterAddressDialog.h"
#include "settings/Settings.h"

#include <QFile>
#include <QLocale>
#include <QStatusBar>
#include <QToolButton>

namespace kv {

namespace {

constexpr int PROGRESS_INTERVAL_MS = 100;

QString kibibytes(std::uint64_t bytes, Language language)
{
    // The locale sets the decimal separator: 1536 bytes give "1.5" in English and "1,5" in
    // Russian.
    const QLocale locale(language == Language::Russian ? QLocale::Russian : QLocale::English);
    return locale.toString(double(bytes) / 1024.0, 'f', 1);
}

} // namespace

TesterLink::TesterLink(Settings& settings, Dialogs& dialogs, QStatusBar& statusBar, int port, QWidget& window)
    : QObject(&window), m_settings(settings), m_dialogs(dialogs), m_statusBar(statusBar), m_port(port),
      m_addressDialog(new TesterAddressDialog(port, &window)), m_cancel(new QToolButton(&statusBar)),
      m_escape(new EscapeCancels(
          window, [this] { cancelFetches(); }, this))
{
    m_cancel->setObjectName(QStringLiteral("fetchCancel"));
    m_cancel->setAutoRaise(true);
    m_cancel->hide();
    // A permanent widget stays visible beside showMessage() texts, which would cover an ordinary
    // one.
    m_statusBar.addPermanentWidget(m_cancel);
    connect(m_cancel, &QToolButton::clicked, this, &TesterLink::cancelFetches);
    m_progressTimer.setInterval(PROGRESS_INTERVAL_MS);
    connect(&m_progressTimer, &QTimer::timeout, this, &TesterLink::showProgress);
}

TesterLink::~TesterLink()
{
    stopFetches();
}

void TesterLink::getReport()
{
    if (!m_worker) {
        m_worker = new FetchWorker(this);
        m_worker->setOptions(m_options);
        connect(m_worker, &FetchWorker::statusChanged, &m_statusBar,
                [this](const QString& text) { m_statusBar.showMessage(text); });
        connect(m_worker, &FetchWorker::finished, this, [this](const QString& path, const QString&) {
            // Several fetches can run at once, so the controls go only with the last. The worker
            // has already removed the ended fetch from its count.
            if (!isFetching()) {
                m_progressTimer.stop();
                m_cancel->hide();
                m_escape->setOn(false);
            }
            if (!path.isEmpty())
                emit reportFetched(path);
        });
    }
    const QString address = QString::fromStdString(m_settings.testerAddress());
    if (!m_worker->start(address, QFile::decodeName(QByteArray::fromStdString(m_settings.lastOpenPath())),
                         m_port, m_settings.language()))
        return;
    // Set only after start() has taken the address, so a refused one does not replace the name
    // shown for a fetch still running.
    m_address = address;
    // When no thread can be made, finished() has already been emitted inside start(); turning the
    // controls on now would leave nothing to turn them off.
    if (!isFetching())
        return; // it ended before it began
    const Language language = m_settings.language();
    m_cancel->setText(loadText("BTN_CANCEL", language));
    m_cancel->setToolTip(loadText("STR_CANCELFETCH", language));
    m_cancel->show();
    m_escape->setOn(true);
    m_progressTimer.start();
}

void TesterLink::cancelFetches()
{
    if (m_worker)
        m_worker->cancelAll();
}

void TesterLink::stopFetches()
{
    if (m_worker)
        m_worker->abortAll();
    // The Cancel button is hidden later by the queued finished() signals, if the event loop still
    // runs.
    m_progressTimer.stop();
    m_escape->setOn(false);
}

bool TesterLink::isFetching() const
{
    return m_worker && m_worker->running() > 0;
}

void TesterLink::showProgress()
{
    const std::uint64_t received = m_worker ? m_worker->received() : 0;
    // The count and m_address both belong to the fetch started last, so the message names the
    // right tester.
    if (!isFetching() || received == 0)
        return; // "please wait" stays until the first bytes
    const Language language = m_settings.language();
    m_statusBar.showMessage(
        loadText("STR_FETCHPROGRESS", language).arg(m_address, kibibytes(received, language)));
}

void TesterLink::editAddress()
{
    const auto address =
        m_addressDialog->run(QString::fromStdString(m_settings.testerAddress()), m_settings.language(),
                             [this](QDialog& dialog) { return m_dialogs.exec(dialog); });
    if (address)
        m_settings.setTesterAddress(address->toStdString());
}

void TesterLink::setFetchOptions(const FetchOptions& options)
{
    // Kept as well as passed on, because the worker may not exist yet; getReport() gives them to a
    // new one.
    m_options = options;
    if (m_worker)
        m_worker->setOptions(options);
    m_addressDialog->setTestOptions(options);
}

} // namespace kv
