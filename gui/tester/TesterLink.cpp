#include "gui/tester/TesterLink.h"

#include "gui/common/Dialogs.h"
#include "gui/tester/FetchWorker.h"
#include "gui/tester/TesterAddressDialog.h"
#include "settings/Settings.h"

#include <QFile>
#include <QStatusBar>

namespace kv {

TesterLink::TesterLink(Settings& settings, Dialogs& dialogs, QStatusBar& statusBar, int port, QWidget& window)
    : QObject(&window), m_settings(settings), m_dialogs(dialogs), m_statusBar(statusBar), m_port(port),
      m_addressDialog(new TesterAddressDialog(&window))
{
}

void TesterLink::getReport()
{
    if (!m_worker) {
        m_worker = new FetchWorker(this);
        connect(m_worker, &FetchWorker::statusChanged, &m_statusBar,
                [this](const QString& text) { m_statusBar.showMessage(text); });
    }
    m_worker->start(QString::fromStdString(m_settings.testerAddress()),
                    QFile::decodeName(QByteArray::fromStdString(m_settings.lastOpenPath())), m_port,
                    m_settings.language());
}

void TesterLink::stopFetches()
{
    if (m_worker)
        m_worker->abortAll();
}

void TesterLink::editAddress()
{
    const auto address = m_addressDialog->run(QString::fromStdString(m_settings.testerAddress()),
                                              loadText("MENU_DEVICEIP", m_settings.language()),
                                              [this](QDialog& dialog) { return m_dialogs.exec(dialog); });
    if (address)
        m_settings.setTesterAddress(address->toStdString());
}

} // namespace kv
