// Fetching the tester's report file from a real TFTP server on 127.0.0.1, and kabview-cli fetch.

#include "tester/ReportFetch.h"
#include "tests/support/FetchFolder.h"
#include "tests/support/MisbehavingTftpServer.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <thread>

using namespace kv;
using namespace kv::test;

// Tests the fetch from the inside out: the file name, the address checks, whole transfers, failing
// peers, cancelling, the connection test and last the command line. A slot ending in _data
// supplies the rows for the slot of the same name. The two shared servers run for the whole class,
// and the tests that read from `server` count on it offering binary(70001); a test that needs
// other content or bad behaviour makes its own peer. Folder objects are local to a test, so that
// its listing shows just what that one fetch did.
class TestReportFetch : public QObject
{
    Q_OBJECT

    FetchServers servers;
    // Both references point into `servers`, which therefore has to stay declared before them.
    TftpServer& server = servers.offering;
    TftpServer& empty = servers.empty;

private slots:
    // QTest runs this before the first _data slot, so rows may already hold the servers' port
    // numbers.
    void initTestCase() { servers.start(); }

    void reportFileName_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("name");
        // The time travels as a count of milliseconds, a type that a QTest column takes without
        // being registered.
        auto row = [](const char* tag, std::chrono::system_clock::time_point t, const char* name) {
            QTest::newRow(tag)
                << qint64(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count())
                << QString(name);
        };
        // 40 ms are 4 hundredths, written 04, so the last field is padded like the others.
        row("every field padded", localTime(2024, 3, 5, 7, 8, 9, 40), "Report 2024.03.05 07.08.09.04.txt");
        // 999 / 10 gives 99. Rounding up would give 100 hundredths and carry into the next second,
        // which here is also the next year.
        row("hundredths cut, not rounded", localTime(2023, 12, 31, 23, 59, 59, 999),
            "Report 2023.12.31 23.59.59.99.txt");
        row("midnight", localTime(2025, 1, 1, 0, 0, 0, 0), "Report 2025.01.01 00.00.00.00.txt");
        row("afternoon", localTime(2019, 11, 28, 16, 45, 30, 509), "Report 2019.11.28 16.45.30.50.txt");
    }
    void reportFileName()
    {
        QFETCH(qint64, time);
        QFETCH(QString, name);
        const std::chrono::system_clock::time_point t{std::chrono::milliseconds(time)};
        // The kv:: is needed: inside the class the plain name finds this slot, not the function
        // under test.
        QCOMPARE(QString::fromStdString(kv::reportFileName(t)), name);
    }

    void testerAddress_data()
    {
        // The refused rows mostly add a little to an address that is good by itself, so a row that
        // fails points at the character let through. A colon or a slash, for example, would turn
        // the address into one with a port or a path in a URL.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("dotted decimal") << "192.168.10.20" << true;
        QTest::newRow("host name") << "Vantrel-01.lan" << true;
        QTest::newRow("empty") << "" << false;
        // The blank is at the end: the check refuses it and does not trim it.
        QTest::newRow("blank") << "127.0.0.1 " << false;
        QTest::newRow("semicolon") << "127.0.0.1;x" << false;
        QTest::newRow("ampersand") << "127.0.0.1&x" << false;
        QTest::newRow("quote") << "127.0.0.1\"" << false;
        QTest::newRow("port") << "127.0.0.1:69" << false;
        QTest::newRow("path") << "127.0.0.1/x" << false;
        QTest::newRow("newline") << "127.0.0.1\nx" << false;
        QTest::newRow("not ASCII") << QString::fromUtf8("тестер") << false;
    }
    void testerAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(validTesterAddress(address.toStdString()), valid);
    }

    // What the Options dialog takes: an IPv4 address or a host name, nothing else.
    void acceptableAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ipv4");
        QTest::addColumn<bool>("hostName");
        QTest::newRow("address") << "192.168.0.100" << true << false;
        // Covers both ends of the range a number may have; the next row is one above it.
        QTest::newRow("zeros and the highest") << "0.0.0.255" << true << false;
        QTest::newRow("a number above 255") << "192.168.1.256" << false << false;
        QTest::newRow("three numbers") << "192.168.1" << false << false;
        QTest::newRow("five numbers") << "1.2.3.4.5" << false << false;
        QTest::newRow("a leading zero") << "192.168.01.1" << false << false;
        QTest::newRow("an empty number") << "192..1.1" << false << false;
        QTest::newRow("a dot at the end") << "192.168.1.1." << false << false;
        QTest::newRow("four digits") << "1921.68.1.1" << false << false;
        QTest::newRow("host name") << "vantrel-7.lan" << false << true;
        QTest::newRow("one label") << "tester" << false << true;
        QTest::newRow("digits first") << "7tester" << false << true;
        QTest::newRow("hyphen first") << "-tester" << false << false;
        QTest::newRow("hyphen last") << "tester-.lan" << false << false;
        QTest::newRow("empty label") << "tester..lan" << false << false;
        // DNS allows 63 characters in a label, so this row and the next stand on either side of
        // the limit.
        QTest::newRow("label of 63") << QString(63, 'a') + ".lan" << false << true;
        QTest::newRow("label of 64") << QString(64, 'a') + ".lan" << false << false;
        // Four times 62 letters and a dot, then two letters: 4 * 63 + 2 = 254. Each label is short
        // enough by itself, so just the length of the whole name, at most 253, can refuse it.
        QTest::newRow("name of 254") << (QString(62, 'a') + ".").repeated(4) + "ab" << false << false;
        QTest::newRow("underscore") << "test_er" << false << false;
        QTest::newRow("blank") << "10.0.0.5 " << false << false;
        QTest::newRow("port") << "10.0.0.5:69" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("not ASCII") << QString::fromUtf8("тестер") << false << false;
    }
    void acceptableAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, ipv4);
        QFETCH(bool, hostName);
        const std::string text = address.toStdString();
        QCOMPARE(isIPv4Address(text), ipv4);
        QCOMPARE(isHostName(text), hostName);
        // Ties the combined check to the two single ones: it takes what either takes and nothing
        // more.
        QCOMPARE(acceptableTesterAddress(text), ipv4 || hostName);
    }

    // An address that is no tester address starts nothing: no transfer and no file removed.
    void badAddressStartsNothing_data() { badAddressRows(); }
    void badAddressStartsNothing()
    {
        QFETCH(QString, address);
        Folder folder;
        // Listed before the call, so that a file added or removed by a refused fetch shows in the
        // comparison at the end.
        const QStringList before = folder.entries();

        // The port belongs to a running server, so the failure must come from the address and not
        // from a peer that is missing.
        const Result<std::string> fetched =
            fetchReport(address.toStdString(), server.port(), folder.dir.path().toStdString());
        QVERIFY(!fetched.ok());
        QCOMPARE(fetched.failure().kind, FailureKind::NotTesterAddress);

        QCOMPARE(folder.entries(), before);
    }

    // The file arrives unchanged under the report name; nothing else in the folder changes.
    void fetchesByteForByte_data()
    {
        QTest::addColumn<int>("size");
        // TFTP ends a transfer with a block shorter than 512 bytes. A size that is a multiple of
        // 512 therefore needs an empty block at the end, here after one full block and in the next
        // row after three.
        QTest::newRow("one block exactly") << 512;
        QTest::newRow("three blocks exactly") << 1536;
        // 70001 = 136 * 512 + 369, so this one ends with a partly filled block.
        QTest::newRow("many blocks") << 70001;
    }
    void fetchesByteForByte()
    {
        QFETCH(int, size);
        // A server for this row alone, as the shared one has to keep the content other tests
        // compare with.
        TftpServer own;
        const QString started = own.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        own.offer(binary(size));
        Folder folder;

        // The name is made from the time of the fetch, which the test cannot know exactly. It
        // takes the name for the moment before and the moment after instead; with padded fields
        // from year down to hundredths, names sort as their times do.
        const std::string before = kv::reportFileName(std::chrono::system_clock::now());
        const Result<std::string> fetched =
            fetchReport("127.0.0.1", own.port(), folder.dir.path().toStdString());
        const std::string after = kv::reportFileName(std::chrono::system_clock::now());

        // The message may be worked out even when the check passes, and a successful fetch has no
        // failure to read, so it asks `fetched` first. The same form is used in the tests below.
        QVERIFY2(fetched.ok(), fetched ? "" : fetched.failure().reason().c_str());
        const QFileInfo file(QString::fromStdString(fetched.value()));
        QCOMPARE(file.absolutePath(), QFileInfo(folder.dir.path()).absoluteFilePath());
        QVERIFY2(REPORT_NAME.match(file.fileName()).hasMatch(), qPrintable(file.fileName()));
        QVERIFY(before <= file.fileName().toStdString() && file.fileName().toStdString() <= after);
        // binary() gives the same bytes for the same size, so the content can be made again here
        // instead of being kept.
        QCOMPARE(read(file.filePath()), binary(size));
        QCOMPARE(folder.entries(), folder.expected({file.fileName()}));
        QVERIFY(folder.userFilesKept());
    }

    // A peer that stalls, sends nothing, sends no whole report or ends early on a short copy of a
    // block: the fetch fails and leaves the folder as it was. One that is slow but steady is waited
    // for, however long the whole takes.
    void misbehavingPeer_data()
    {
        using Behaviour = MisbehavingTftpServer::Behaviour;
        // The enums travel as int and are cast back in the test, which spares registering them
        // with QTest.
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("failure"); // a FailureKind, or -1 for none
        QTest::addColumn<QString>("reason");
        const QByteArray report = QByteArray::fromStdString(textOf(sampleRecord(4)));
        const int none = -1;
        const int stopped = int(FailureKind::TesterStoppedAnswering);
        const int noReport = int(FailureKind::NoCompleteReport);
        // This row and the next differ in the failure expected: a tester that sent something and
        // then fell silent is told apart from one that never answered. Both give the address as
        // the reason.
        QTest::newRow("stalls after the first block")
            << int(Behaviour::StallAfterFirst) << report << 0 << stopped << "127.0.0.1";
        QTest::newRow("never answers")
            << int(Behaviour::Silent) << report << 0 << int(FailureKind::TesterNotAnswering) << "127.0.0.1";
        // The peer behaves normally in this row and the next; it is the content that makes the
        // fetch fail.
        QTest::newRow("sends 0 bytes") << int(Behaviour::Normal) << QByteArray() << 0 << noReport << "";
        QTest::newRow("sends no complete report")
            << int(Behaviour::Normal) << QByteArray("---Report begin---\r\n[Vantrel 000001]\r\n") << 0
            << noReport << "";
        // libcurl takes the short copy for the last block: what came before it is a report cut off.
        QTest::newRow("sends a short copy of the second block")
            << int(Behaviour::ShortDuplicate) << report << 0 << noReport << "";
        // SMALLEST_REPORT is 42 bytes, so a whole report lies within the first block. The fetch
        // must still fail, because the report after it is cut off: finding one complete report is
        // not enough.
        QTest::newRow("sends a short copy of a block after a whole report")
            << int(Behaviour::ShortDuplicate) << SMALLEST_REPORT + report << 0 << noReport << "";
        // 2100 bytes are four full blocks and 52 bytes. Pauses of 150 ms between five blocks add
        // up to 600 ms, more than the stall limit of 400 ms set in the test, while each single
        // pause stays below it.
        QTest::newRow("slow but steady, longer than a stall in all")
            << int(Behaviour::Paced) << binary(2100) << 150 << none << "";
    }
    void misbehavingPeer()
    {
        QFETCH(int, behaviour);
        QFETCH(QByteArray, content);
        QFETCH(int, pauseMs);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        MisbehavingTftpServer peer(content, MisbehavingTftpServer::Behaviour(behaviour),
                                   std::chrono::milliseconds(pauseMs));
        // Port 0 would mean that the peer has no socket to answer on, and the rows about silence
        // would then pass for the wrong reason.
        QVERIFY(peer.port() != 0);
        Folder folder;
        FetchOptions options;
        // Both limits are short to keep the failing rows quick, yet above the 150 ms pause of the
        // slow peer.
        options.stallTimeoutMs = 400;
        options.connectTimeoutMs = 300;

        const Result<std::string> fetched =
            fetchReport("127.0.0.1", peer.port(), folder.dir.path().toStdString(), options);

        // Checked for failing rows too: a fetch that never sent its request would also fail, but
        // prove nothing about the peer.
        QVERIFY(peer.requested());
        QVERIFY(folder.userFilesKept());
        // The successful case is finished here; the checks after this block read the failure.
        if (failure == -1) {
            QVERIFY2(fetched.ok(), fetched ? "" : fetched.failure().reason().c_str());
            const QFileInfo file(QString::fromStdString(fetched.value()));
            QCOMPARE(read(file.filePath()), content);
            QCOMPARE(folder.entries(), folder.expected({file.fileName()}));
            return;
        }
        QVERIFY(!fetched.ok());
        QCOMPARE(int(fetched.failure().kind), failure);
        QCOMPARE(QString::fromStdString(fetched.failure().reason()), reason);
        QCOMPARE(folder.entries(), folder.expected()); // not even the fetch's own file is left
    }

    // The bytes received are told as they come, each time more, the last time all of them.
    void progressIsTold()
    {
        Folder folder;
        std::vector<std::uint64_t> told;
        FetchOptions options;
        // The callback keeps a reference to `told`, which lives until after fetchReport has
        // returned.
        options.progress = [&told](std::uint64_t received) { told.push_back(received); };
        const Result<std::string> fetched =
            fetchReport("127.0.0.1", server.port(), folder.dir.path().toStdString(), options);
        QVERIFY2(fetched.ok(), fetched ? "" : fetched.failure().reason().c_str());
        QVERIFY(!told.empty());
        // is_sorted lets equal neighbours pass and adjacent_find finds them, so the two checks
        // together demand that each count is greater than the one before.
        QVERIFY(std::is_sorted(told.begin(), told.end()));
        QCOMPARE(std::adjacent_find(told.begin(), told.end()), told.end());
        QCOMPARE(told.back(), std::uint64_t(70001));
    }

    // Cancelled part way, a fetch ends within a second or so as Cancelled and leaves nothing behind.
    void cancelLeavesNothing()
    {
        // 40 blocks at 100 ms each take about 4 seconds. That is longer than the 3 seconds allowed
        // below, so a fetch that ignored the cancelling would be caught by the clock as well.
        MisbehavingTftpServer peer(binary(40 * 512), MisbehavingTftpServer::Behaviour::Paced,
                                   std::chrono::milliseconds(100));
        QVERIFY(peer.port() != 0);
        Folder folder;
        std::atomic<bool> cancel{false};
        FetchOptions options;
        // The options hold a pointer to the flag, not a copy, which is how setting it from the
        // callback reaches the running fetch.
        options.abort = &cancel;
        options.progress = [&cancel](std::uint64_t received) {
            // 3 * 512 = 1536 bytes: some blocks have arrived by then, so there is something to
            // clean up, and most of the 40 are still to come.
            if (received >= 3 * 512)
                cancel = true;
        };
        QElapsedTimer clock;
        clock.start();
        const Result<std::string> fetched =
            fetchReport("127.0.0.1", peer.port(), folder.dir.path().toStdString(), options);
        QVERIFY(!fetched.ok());
        QCOMPARE(fetched.failure().kind, FailureKind::Cancelled);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The peer's own count shows that the transfer was really broken off, not merely reported
        // as cancelled after running to its end.
        QVERIFY(peer.blocksSent() < 40);
        QCOMPARE(folder.entries(), folder.expected());
    }

    // The connection test asks for the report file and stops at its first bytes: it tells whether
    // the tester answers and whether it offers a report, and writes nothing anywhere.
    void checkTester_data()
    {
        QTest::addColumn<QString>("peer"); // "offering", "empty", "misbehaving", "silent", "nobody"
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("answer");  // a TesterAnswer, or -1 for a failure
        QTest::addColumn<int>("failure"); // a FailureKind, when it fails
        // Marks the column that does not apply: each row has either an answer or a failure.
        const int none = -1;
        QTest::newRow("offers its report") << "misbehaving"
                                           << "127.0.0.1" << int(TesterAnswer::ReportOffered) << none;
        QTest::newRow("in.tftpd offering") << "offering"
                                           << "127.0.0.1" << int(TesterAnswer::ReportOffered) << none;
        QTest::newRow("holds no report file") << "empty"
                                              << "127.0.0.1" << int(TesterAnswer::NothingOffered) << none;
        QTest::newRow("by its host name") << "offering"
                                          << "localhost" << int(TesterAnswer::ReportOffered) << none;
        // A port that takes the request and says nothing and, in the next row, one where nobody
        // listens must give the same failure.
        QTest::newRow("never answers") << "silent"
                                       << "127.0.0.1" << none << int(FailureKind::TesterNotAnswering);
        QTest::newRow("nothing listens") << "nobody"
                                         << "127.0.0.1" << none << int(FailureKind::TesterNotAnswering);
        QTest::newRow("not an address") << "offering"
                                        << "127.0.0.1;x" << none << int(FailureKind::NotTesterAddress);
    }
    void checkTester()
    {
        QFETCH(QString, peer);
        QFETCH(QString, address);
        QFETCH(int, answer);
        QFETCH(int, failure);
        // Three full blocks and 100 bytes, so that a check which read on past the first block
        // would show in blocksSent(). The peer is made for each row, though just one asks it.
        MisbehavingTftpServer misbehaving(binary(3 * 512 + 100), MisbehavingTftpServer::Behaviour::Normal);
        const quint16 port = peer == "misbehaving" ? misbehaving.port() : servers.port(peer);
        FetchOptions options;
        options.connectTimeoutMs = 300;
        // Taken from the folder of the offering server, to be compared after the check.
        const QStringList before = QDir(server.root()).entryList(QDir::Files);

        // Qualified because this slot hides the function of the same name.
        const Result<TesterAnswer> checked = kv::checkTester(address.toStdString(), port, options);

        if (answer == -1) {
            QVERIFY(!checked.ok());
            QCOMPARE(int(checked.failure().kind), failure);
        } else {
            QVERIFY2(checked.ok(), checked ? "" : checked.failure().reason().c_str());
            QCOMPARE(int(checked.value()), answer);
        }
        if (peer == "misbehaving") { // the first block, no acknowledgement asking for a second
            // A second block could still be on its way when checkTester returns, so the count is
            // read after a pause.
            QTest::qWait(300);
            QCOMPARE(misbehaving.blocksSent(), 1);
        }
        QCOMPARE(QDir(server.root()).entryList(QDir::Files), before);
    }

    // The last open folder in the forms the settings and the Open command give it.
    void folderForms_data()
    {
        // %1 stands for the path of the test's folder, which does not exist yet when the rows are
        // made.
        QTest::addColumn<QString>("form");
        QTest::newRow("plain") << "%1";
        QTest::newRow("trailing slash") << "%1/";
        QTest::newRow("trailing backslash") << "%1\\";
        // Expected to lead to HOME, which the test points at its folder for the time of the fetch.
        QTest::newRow("home folder text") << "%USERPROFILE%";
    }
    void folderForms()
    {
        QFETCH(QString, form);
        Folder folder;
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", folder.dir.path().toLocal8Bit());
        // The home folder row has no %1, and arg() would warn about a missing place marker, so it
        // is passed on as it stands.
        const QString lastOpenPath = form.contains("%1") ? form.arg(folder.dir.path()) : form;
        const Result<std::string> fetched =
            fetchReport("127.0.0.1", server.port(), lastOpenPath.toStdString());
        // Put back before the first check: a failing QVERIFY leaves the function at once, and the
        // tests after it would run with HOME naming a deleted folder.
        qputenv("HOME", home);

        QVERIFY2(fetched.ok(), fetched ? "" : fetched.failure().reason().c_str());
        const QFileInfo file(QString::fromStdString(fetched.value()));
        QCOMPARE(file.absolutePath(), QFileInfo(folder.dir.path()).absoluteFilePath());
        QCOMPARE(read(file.filePath()), binary(70001));
        QCOMPARE(folder.entries(), folder.expected({file.fileName()}));
        QVERIFY(folder.userFilesKept());
    }

    void unwritableFolder()
    {
        QTemporaryDir dir;
        // The folder is never created, hence ENOENT below. The failure must name this folder
        // itself, not a file that would have gone into it.
        const QString missing = dir.filePath("gone");
        const Result<std::string> fetched = fetchReport("127.0.0.1", server.port(), missing.toStdString());
        QVERIFY(!fetched.ok());
        QCOMPARE(fetched.failure().kind, FailureKind::WriteFailed);
        QCOMPARE(QString::fromStdString(fetched.failure().path), missing);
        QCOMPARE(fetched.failure().systemError, ENOENT);
    }

    // Fetches started at once into one folder from plain threads, as the command line and the window
    // may do: each gets a file of its own, and none takes or removes another's.
    void fetchesRunTogether()
    {
        Folder folder;
        // Each thread fills one slot of its own and the array never moves, so the threads need no
        // lock. A slot is empty until its fetch has returned.
        std::optional<Result<std::string>> results[4];
        std::vector<std::thread> threads;
        for (auto& r : results)
            threads.emplace_back([&r, &folder, port = server.port()] {
                r = fetchReport("127.0.0.1", port, folder.dir.path().toStdString());
            });
        // Joining comes before any check. The results may be read only once the threads are done,
        // and a check that left the function with a thread still joinable would end the whole
        // program.
        for (std::thread& t : threads)
            t.join();
        QStringList names;
        for (const auto& r : results) {
            QVERIFY2(r->ok(), *r ? "" : r->failure().reason().c_str());
            QCOMPARE(read(QString::fromStdString(r->value())), binary(70001));
            names << QFileInfo(QString::fromStdString(r->value())).fileName();
        }
        // Report names go down to hundredths of a second, so fetches running together can want the
        // same one. Four names left after removing duplicates show that each fetch got a different
        // file.
        names.removeDuplicates();
        QCOMPARE(names.size(), 4);
        QCOMPARE(folder.entries(), folder.expected(names));
        QVERIFY(folder.userFilesKept());
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The ports are chosen when the servers start, so the argument lists are put together here
        // and not written as constants.
        const QString port = QString::number(server.port());
        const QString emptyPort = QString::number(empty.port());
        QTest::newRow("into the current folder")
            << QStringList{"fetch", "--port", port, "127.0.0.1"} << 0 << "";
        // DIR is a marker for the folder, which the test makes for each row and puts in its place.
        QTest::newRow("into a folder") << QStringList{"fetch", "--port", port, "127.0.0.1", "DIR"} << 0 << "";
        QTest::newRow("remote file missing") << QStringList{"fetch", "--port", emptyPort, "127.0.0.1"} << 1
                                             << "kabview-cli: the tester at 127.0.0.1 holds no report file\n";
        QTest::newRow("nothing listens")
            << QStringList{"fetch", "--port", QString::number(freeLoopbackPort()), "127.0.0.1"} << 1
            << "kabview-cli: the tester at 127.0.0.1 does not answer\n";
        QTest::newRow("bad address") << QStringList{"fetch", "--port", port, "127.0.0.1;x"} << 1
                                     << "Not a tester address";
        // Arguments that the command cannot take end with status 2, whereas a fetch that was tried
        // or an address that was refused ends with 1.
        QTest::newRow("no host") << QStringList{"fetch"} << 2 << "fetch takes HOST";
        QTest::newRow("two folders") << QStringList{"fetch", "127.0.0.1", "a", "b"} << 2
                                     << "fetch takes HOST";
        QTest::newRow("other option")
            << QStringList{"fetch", "-o", "x", "127.0.0.1"} << 2 << "does not take -o";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        Folder folder;
        QTemporaryDir elsewhere;
        QProcess cli;
        // With DIR given the command runs elsewhere, so the file can only land in DIR.
        const bool dirGiven = arguments.contains("DIR");
        // Must follow the line above, which looks for the marker that is replaced here. The
        // pattern matches a whole argument, so one that merely contains DIR stays as it is.
        arguments.replaceInStrings(QRegularExpression("^DIR$"), folder.dir.path());
        cli.setWorkingDirectory(dirGiven ? elsewhere.path() : folder.dir.path());
        cli.start(KABVIEW_CLI, arguments);
        // False as well when the program could not be started, so the row then fails here and not
        // at the exit code.
        QVERIFY(cli.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(cli.readAllStandardOutput()).trimmed();
        const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
        QCOMPARE(cli.exitCode(), status);
        if (status == 0) {
            QVERIFY2(err.isEmpty(), qPrintable(err));
            // filePath() leaves an absolute path alone and puts a relative one under the folder
            // the command ran in, so the printed path is found in either form.
            const QFileInfo file(QDir(cli.workingDirectory()).filePath(out));
            QCOMPARE(file.absolutePath(), QFileInfo(folder.dir.path()).absoluteFilePath());
            QVERIFY(REPORT_NAME.match(file.fileName()).hasMatch());
            QCOMPARE(read(file.filePath()), binary(70001));
            QCOMPARE(folder.entries(), folder.expected({file.fileName()}));
        } else {
            // Some rows give just a part of the message, so it is searched for and not compared
            // whole.
            QVERIFY2(err.contains(error), qPrintable(err));
            QVERIFY(out.isEmpty());
            // A failed command must leave no file with a report name, nor print a path that a
            // script could take for one.
            QVERIFY(folder.entries().filter(REPORT_NAME).isEmpty());
        }
    }
};

// The fetches, processes and waits need a QCoreApplication but no display. The .moc is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestReportFetch)
#include "tst_reportfetch.moc"
