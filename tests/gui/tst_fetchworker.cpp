// The Get report worker: fetches off the window's thread from a real TFTP server on 127.0.0.1,
// with the status texts the window shows.

#include "gui/tester/FetchWorker.h"
#include "tests/support/FetchFolder.h"

#include <QtTest>

#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// The wait text `start` is expected to send first, in the default language; its trailing space
// counts, since the tests compare the whole string.
const QString WAIT_TEXT = "Get report file from 127.0.0.1, please wait ... ";

} // namespace

// Each test makes its own worker and folder, attaches signal spies before `start`, then lets the
// event loop run until `finished` has come. The test servers are shared by the tests, so per-test
// behaviour is set through `FetchOptions` and the chosen port.
class TestFetchWorker : public QObject
{
    Q_OBJECT

    FetchServers servers;
    // Bound to a member of `servers`, so it has to stay declared after it.
    TftpServer& server = servers.offering;

private slots:
    void initTestCase() { servers.start(); }

    // An address that is no tester address starts nothing: no transfer, no status and no file removed.
    void badAddressStartsNothing_data() { badAddressRows(); }
    void badAddressStartsNothing()
    {
        QFETCH(QString, address);
        Folder folder;
        // Taken before `start`, so that a removed file shows as well as an added one.
        const QStringList before = folder.entries();
        FetchWorker fetcher;
        QSignalSpy status(&fetcher, &FetchWorker::statusChanged);
        // The refusal is the return value itself, so the checks below need no waiting.
        QVERIFY(!fetcher.start(address, folder.dir.path(), server.port()));
        QCOMPARE(fetcher.running(), 0);
        QCOMPARE(status.count(), 0);
        QCOMPARE(folder.entries(), before);
    }

    // A failed transfer shows its reason in the status bar and leaves no file.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("error");
        QTest::newRow("remote file missing") << "empty"
                                             << "the tester at 127.0.0.1 holds no report file";
        QTest::newRow("nothing listening") << "nobody"
                                           << "the tester at 127.0.0.1 does not answer";
        QTest::newRow("server silent") << "silent"
                                       << "the tester at 127.0.0.1 does not answer";
        QTest::newRow("larger than the limit") << "large"
                                               << "larger than 256 MiB";
    }

    void failureLeavesNothing()
    {
        QFETCH(QString, what);
        QFETCH(QString, error);
        Folder folder;
        // "large" names no server of its own: it uses the offering one, and only the size limit
        // differs.
        const quint16 port = servers.port(what == "large" ? QStringLiteral("offering") : what);
        FetchOptions options;
        // Keeps the rows without an answer short; the 30 seconds below are only the upper bound.
        options.connectTimeoutMs = 300;
        // The offered file has 70001 bytes, as `neverOverwrites` reads it, so a limit of 70000 is
        // exceeded by one byte.
        options.sizeLimit = what == "large" ? 70000 : REPORT_FETCH_SIZE_LIMIT;

        FetchWorker fetcher;
        fetcher.setOptions(options);
        QSignalSpy status(&fetcher, &FetchWorker::statusChanged);
        QSignalSpy finished(&fetcher, &FetchWorker::finished);
        QVERIFY(fetcher.start("127.0.0.1", folder.dir.path(), port));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(0).at(0).toString(), WAIT_TEXT);
        QCOMPARE(status.at(1).at(0).toString(), "No report fetched: " + error);
        // `finished` carries the file's path, then the error; a failure leaves the path empty, a
        // success the error.
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QCOMPARE(finished.at(0).at(1).toString(), error);
        QCOMPARE(folder.entries(), folder.expected());
    }

    // Fetches named for the same hundredth, and a user's file of that name: nothing is overwritten.
    void neverOverwrites()
    {
        Folder folder;
        const auto time = localTime(2024, 6, 1, 12, 0, 0, 0);
        QVERIFY(writeWhole(folder.dir.filePath("Report 2024.06.01 12.00.00.00.txt"), "the user's own file"));
        FetchOptions options;
        // A fixed clock makes the three fetches want the same name, ending in 00.00, which the
        // user's file already holds; they must move on to 00.01, 00.02 and 00.03.
        options.now = [time] { return time; };

        FetchWorker fetcher;
        fetcher.setOptions(options);
        QSignalSpy finished(&fetcher, &FetchWorker::finished);
        QSignalSpy status(&fetcher, &FetchWorker::statusChanged);
        for (int i = 0; i < 3; ++i)
            QVERIFY(fetcher.start("127.0.0.1", folder.dir.path(), server.port()));
        // Read before the test returns to the event loop, with all three started and none waited
        // for.
        QCOMPARE(fetcher.running(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 30000);

        QStringList names;
        for (const QList<QVariant>& f : finished) {
            QCOMPARE(f.at(1).toString(), QString());
            QCOMPARE(read(f.at(0).toString()), binary(70001));
            names << QFileInfo(f.at(0).toString()).fileName();
        }
        // The fetches may end in any order; the two-digit hundredths make text order the same as
        // number order.
        names.sort();
        QCOMPARE(names, (QStringList{"Report 2024.06.01 12.00.00.01.txt", "Report 2024.06.01 12.00.00.02.txt",
                                     "Report 2024.06.01 12.00.00.03.txt"}));
        QCOMPARE(read(folder.dir.filePath("Report 2024.06.01 12.00.00.00.txt")),
                 QByteArray("the user's own file"));
        // Two texts for each of the three fetches. The wait texts come first because all three
        // starts precede the event loop's next turn.
        QCOMPARE(status.count(), 6);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(status.at(i).at(0).toString(), WAIT_TEXT);
        QCOMPARE(fetcher.running(), 0);
    }

    // Once the fetches started are waited for, their files are there.
    void waitForAll()
    {
        Folder folder;
        FetchWorker fetcher;
        QSignalSpy finished(&fetcher, &FetchWorker::finished);
        QVERIFY(fetcher.start("127.0.0.1", folder.dir.path(), server.port()));
        fetcher.waitForAll();
        QCOMPARE(fetcher.running(), 0);
        // One file more than the folder holds without a fetch.
        QCOMPARE(folder.entries().size(), folder.expected().size() + 1);
        // `waitForAll` promises the file, not the signal, which may still need the event loop to
        // be delivered.
        QTRY_COMPARE(finished.count(), 1);
    }

    // The status texts, a failure's too, are told in the interface language.
    void failureInRussian()
    {
        Folder folder;
        FetchWorker fetcher;
        QSignalSpy status(&fetcher, &FetchWorker::statusChanged);
        // Port 70000 is above 65535, yet `start` returns true: unlike a bad address, a bad port is
        // reported through the status text.
        QVERIFY(fetcher.start("127.0.0.1", folder.dir.path(), 70000, Language::Russian));
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 2, 30000);
        QCOMPARE(status.at(0).at(0).toString(),
                 QString::fromUtf8("Получение файла отчетов с 127.0.0.1, подождите ... "));
        QCOMPARE(status.at(1).at(0).toString(),
                 QString::fromUtf8("Отчёт не получен: Недопустимый порт: 70000"));
    }
};

// The worker needs an event loop for its signals but no window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestFetchWorker)
#include "tst_fetchworker.moc"
