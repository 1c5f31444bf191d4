// The window's link commands: Options keeps the address as typed, Get report fetches into the last
// open folder and says so in the status bar. Every transfer goes to a server on 127.0.0.1.

#include "gui/MainWindow.h"
#include "gui/tester/FetchWorker.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FetchFolder.h"
#include "tests/support/ReportSamples.h"
#include "tests/support/Widgets.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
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
        QTest::newRow("OK with a new address") << true << "10.1.2.3 ";
        QTest::newRow("OK unchanged") << true << "192.168.0.100";
        QTest::newRow("Cancel") << false << "10.9.9.9";
    }
    void optionsKeepsTheAddressOnOkOnly()
    {
        QFETCH(bool, ok);
        QFETCH(QString, typed);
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
        const QString kept = ok ? typed : QStringLiteral("192.168.0.100");
        QCOMPARE(shown, QStringList({"192.168.0.100", kept}));
        // OK is a change of the settings even with the address unchanged; Cancel is none.
        QVERIFY(window.close());
        QCOMPARE(QFile::exists(dir.filePath("Kabview.ini")), ok);
        if (ok)
            QVERIFY(readWhole(dir.filePath("Kabview.ini")).contains("LastIP=" + typed.toUtf8() + "\n"));
    }

    void getReportFetchesIntoTheLastOpenFolder()
    {
        TftpServer server;
        const QString why = server.start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        server.offer(binary(3000));
        QTemporaryDir settings;
        QTemporaryDir target;
        const QByteArray stored = settingsFor("127.0.0.1", target.path() + "/");
        QVERIFY(writeWhole(settings.filePath("Kabview.ini"), stored));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{settings.path(), server.port()});
        auto* status = findNamed<QStatusBar>(&window, "statusBar");

        trigger(&window, "actionGetReport");
        QCOMPARE(status->currentMessage(),
                 QStringLiteral("Get report file from 127.0.0.1, please wait ... "));
        QTRY_VERIFY_WITH_TIMEOUT(status->currentMessage().startsWith("Report "), 20000);
        const QStringList files = QDir(target.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(status->currentMessage(), files.first());
        QVERIFY(QRegularExpression(R"(^Report \d{4}\.\d\d\.\d\d \d\d\.\d\d\.\d\d\.\d\d\.txt$)")
                    .match(files.first())
                    .hasMatch());
        QFile fetched(QDir(target.path()).filePath(files.first()));
        QVERIFY(fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), binary(3000));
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
