// The window's link commands: Options keeps the address as typed, Get report fetches into the last
// open folder and says so in the status bar. Every transfer goes to a server on 127.0.0.1.

#include "gui/MainWindow.h"
#include "gui/tester/FetchWorker.h"
#include "gui/tree/ReportTree.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FetchFolder.h"
#include "tests/support/ReportSamples.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// Settings that send Get report to `address` and into `folder`.
QByteArray settingsFor(const QString& address, const QString& folder)
{
    return "[Program]\nLastIP=" + address.toUtf8() + "\nLastOpenPath=" + QFile::encodeName(folder) + "\n";
}

} // namespace

class TestLinkCommands : public QObject
{
    Q_OBJECT
private slots:
    void optionsKeepsTheAddressOnOkOnly_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("OK with a new address") << true << "10.1.2.3" << true;
        QTest::newRow("OK with a host name") << true << "vantrel-7.lan" << true;
        QTest::newRow("OK unchanged") << true << "192.168.0.100" << true;
        QTest::newRow("OK with no address") << true << "10.1.2.3 ;x" << false;
        QTest::newRow("Cancel") << false << "10.9.9.9" << false;
    }
    void optionsKeepsTheAddressOnOkOnly()
    {
        QFETCH(bool, ok);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        QStringList shown;
        dialogs.onExec = [&](QDialog& d) {
            auto* edit = findNamed<QLineEdit>(&d, "addressEdit");
            shown << edit->text();
            edit->setText(typed);
            return ok ? QDialog::Accepted : QDialog::Rejected;
        };
        MainWindow window(dialogs, WindowOptions{dir.path()});
        trigger(&window, "actionOptions");
        trigger(&window, "actionOptions"); // shows what the first one kept
        const QString kept = taken ? typed : QStringLiteral("192.168.0.100");
        QCOMPARE(shown, QStringList({"192.168.0.100", kept}));
        // OK is a change of the settings even with the address unchanged; Cancel, or an address
        // the dialog does not take, is none.
        QVERIFY(window.close());
        QCOMPARE(QFile::exists(dir.filePath("Kabview.ini")), taken);
        if (taken)
            QVERIFY(readWhole(dir.filePath("Kabview.ini")).contains("LastIP=" + typed.toUtf8() + "\n"));
    }

    // The fetched file lands in the last open folder, joins the files open and is selected.
    void getReportFetchesIntoTheLastOpenFolder()
    {
        TftpServer server;
        const QString why = server.start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const QByteArray report = QByteArray::fromStdString(textOf({sampleRecord(1), sampleRecord(2)}));
        server.offer(report);
        QTemporaryDir opened;
        const QString open = opened.filePath("open.txt");
        QVERIFY(writeWhole(open, QByteArray::fromStdString(textOf(sampleRecord(3)))));
        QTemporaryDir settings;
        QTemporaryDir target;
        const QByteArray stored = settingsFor("127.0.0.1", target.path() + "/");
        QVERIFY(writeWhole(settings.filePath("Kabview.ini"), stored));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{settings.path(), server.port()});
        window.openFiles({open});
        auto* tree = findNamed<ReportTree>(&window, "reportTree");
        QTRY_VERIFY(tree->selectedNode() == tree->topNode());
        auto* status = findNamed<QStatusBar>(&window, "statusBar");

        trigger(&window, "actionGetReport");
        QCOMPARE(status->currentMessage(),
                 QStringLiteral("Get report file from 127.0.0.1, please wait ... "));
        QTRY_COMPARE_WITH_TIMEOUT(fileNodeCount(*tree), 2, 20000);
        const QStringList files = QDir(target.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(REPORT_NAME.match(files.first()).hasMatch());
        QCOMPARE(fileNode(*tree, 0)->label(), QStringLiteral("open.txt"));
        QCOMPARE(fileNode(*tree, 1)->label(), files.first());
        QTRY_COMPARE(fileNode(*tree, 1)->childCount(), 2);
        QTRY_VERIFY(selectedNode(*tree) == fileNode(*tree, 1));
        QCOMPARE(readWhole(QDir(target.path()).filePath(files.first())), report);
        // A fetch changes no setting.
        QVERIFY(window.close());
        QCOMPARE(readWhole(settings.filePath("Kabview.ini")), stored);
    }

    // Closing the window ends a transfer still running at once (not when the tester's silence
    // times out), and the fetch leaves nothing behind.
    void closingEndsARunningFetch()
    {
        MisbehavingTftpServer peer(QByteArray::fromStdString(textOf(sampleRecord(1))),
                                   MisbehavingTftpServer::Behaviour::StallAfterFirst);
        QTemporaryDir settings;
        QTemporaryDir target;
        QVERIFY(writeWhole(settings.filePath("Kabview.ini"), settingsFor("127.0.0.1", target.path())));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{settings.path(), peer.port()});
        window.show();
        trigger(&window, "actionGetReport");
        auto* fetches = window.findChild<FetchWorker*>();
        QVERIFY(fetches);
        QSignalSpy finished(fetches, &FetchWorker::finished);
        QTRY_COMPARE(peer.blocksAcknowledged(), 1); // the first block is in, the rest never comes

        QVERIFY(window.close());
        // Ended by the close, not by the tester's silence (10 seconds) nor the whole transfer.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("cancelled"));
        QCOMPARE(namesIn(target.path()), QStringList());
    }

    // While a fetch runs the status bar shows the bytes received and a Cancel button; Esc cancels
    // the fetch (not the program), and the failure is said in the interface language.
    void getReportShowsProgressAndCancels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("byEsc"); // else the status bar's button
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("cancelled");
        QTest::newRow("Esc") << "English" << true << "Get report file from 127.0.0.1: "
                             << "No report fetched: cancelled";
        QTest::newRow("the button") << "English" << false << "Get report file from 127.0.0.1: "
                                    << "No report fetched: cancelled";
        QTest::newRow("Esc, in Russian")
            << "Russian" << true << QString::fromUtf8("Получение файла отчетов с 127.0.0.1: получено ")
            << QString::fromUtf8("Отчёт не получен: отменено");
    }
    void getReportShowsProgressAndCancels()
    {
        QFETCH(QString, language);
        QFETCH(bool, byEsc);
        QFETCH(QString, progress);
        QFETCH(QString, cancelled);
        MisbehavingTftpServer peer(binary(200 * 512), MisbehavingTftpServer::Behaviour::Paced,
                                   std::chrono::milliseconds(50));
        QTemporaryDir settings;
        QTemporaryDir target;
        QVERIFY(writeWhole(settings.filePath("Kabview.ini"), settingsFor("127.0.0.1", target.path()) +
                                                                 "Language=" + language.toLatin1() + "\n"));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{settings.path(), peer.port()});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* status = findNamed<QStatusBar>(&window, "statusBar");
        auto* cancel = findNamed<QToolButton>(&window, "fetchCancel");
        QVERIFY(!cancel->isVisible());

        trigger(&window, "actionGetReport");
        QTRY_VERIFY_WITH_TIMEOUT(status->currentMessage().startsWith(progress), 10000);
        QVERIFY(cancel->isVisible());
        if (byEsc)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), cancelled, 5000);
        QVERIFY(window.isVisible()); // Esc cancelled the fetch, not the program
        QVERIFY(!cancel->isVisible());
        QVERIFY(peer.blocksSent() < 200);
        QCOMPARE(namesIn(target.path()), QStringList());
        // With nothing running, Esc ends the program again.
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
    }

    // A failure says why in the interface language, in the tester's terms.
    void getReportFailureInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("English") << "English"
                                 << "No report fetched: the tester at 127.0.0.1 does not answer";
        QTest::newRow("Russian") << "Russian"
                                 << QString::fromUtf8(
                                        "Отчёт не получен: прибор по адресу 127.0.0.1 не отвечает");
    }
    void getReportFailureInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, said);
        MisbehavingTftpServer silent({}, MisbehavingTftpServer::Behaviour::Silent);
        QTemporaryDir settings;
        QTemporaryDir target;
        QVERIFY(writeWhole(settings.filePath("Kabview.ini"), settingsFor("127.0.0.1", target.path()) +
                                                                 "Language=" + language.toLatin1() + "\n"));
        FakeDialogs dialogs;
        WindowOptions options{settings.path(), silent.port()};
        options.fetch.connectTimeoutMs = 300;
        MainWindow window(dialogs, options);
        trigger(&window, "actionGetReport");
        auto* status = findNamed<QStatusBar>(&window, "statusBar");
        QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), said, 10000);
    }

    void getReportWithABadAddressStartsNothing_data() { badAddressRows(); }
    void getReportWithABadAddressStartsNothing()
    {
        QFETCH(QString, address);
        QTemporaryDir settings;
        QTemporaryDir target;
        QVERIFY(writeWhole(settings.filePath("Kabview.ini"), settingsFor(address, target.path())));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{settings.path(), freeLoopbackPort()});
        trigger(&window, "actionGetReport");
        QCOMPARE(findNamed<QStatusBar>(&window, "statusBar")->currentMessage(), QString());
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
};

QTEST_MAIN(TestLinkCommands)
#include "tst_linkcommands.moc"
