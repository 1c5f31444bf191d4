// The instrument link: the Options dialog and fetching the newest report file from the tester.

#include "gui/Dialogs.h"
#include "gui/ReportFetcher.h"
#include "gui/TForm1.h"
#include "gui/TForm3.h"

#include <QStatusBar>

namespace kv {

void TForm1::GetReport1Click()
{
    if (!Fetcher) {
        // Owned by the window: its destructor lets running transfers finish within their timeouts.
        Fetcher = new ReportFetcher(this);
        connect(Fetcher, &ReportFetcher::statusChanged, StatusBar1,
                [this](const QString& text) { StatusBar1->showMessage(text); });
    }
    // An address that is not a plain host name or number starts nothing.
    Fetcher->start(QString::fromStdString(LastIP), QString::fromStdString(LastOpenPath), TesterPort,
                   currentTable());
}

void TForm1::Options1Click()
{
    const auto address = Form3->run(QString::fromStdString(LastIP), loadText("MENU_DEVICEIP", currentTable()),
                                    [this](QDialog& dialog) { return m_dialogs.exec(dialog); });
    if (address) {
        SettingsChanged = true;
        LastIP = address->toStdString();
    }
}

} // namespace kv
