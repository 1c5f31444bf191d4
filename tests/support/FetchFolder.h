#pragma once
// What the fetch tests share: the peers on 127.0.0.1, the addresses that are no tester addresses,
// and a folder holding the user's own files, some named as the temporary files of the
// tester's old command-line client were ("TFTP" and four characters), which a fetch leaves alone.

#include "tests/support/DiskHelpers.h"
#include "tests/support/MisbehavingTftpServer.h"
#include "tests/support/TftpServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <chrono>
#include <ctime>

namespace kv::test {

// The peers a fetch test meets on 127.0.0.1, by the names its rows give them: "offering" (in.tftpd
// offering a binary file of 70001 bytes as "temp"), "empty" (in.tftpd offering nothing), "silent"
// (takes the request and never answers) and "nobody" (nothing listens).
struct FetchServers
{
    TftpServer offering;
    TftpServer empty;
    MisbehavingTftpServer silent{{}, MisbehavingTftpServer::Behaviour::Silent};

    // Starts both in a test's initTestCase; skips the test where in.tftpd cannot run.
    void start()
    {
        if (::geteuid() != 0)
            QSKIP("in.tftpd needs root for its --secure root folder");
        for (TftpServer* server : {&offering, &empty}) {
            const QString started = server->start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
        }
        offering.offer(binary(70001));
        QVERIFY(silent.port() != 0);
    }

    // The port of the peer named `peer`; the test program stops on a name it does not know.
    quint16 port(const QString& peer) const
    {
        if (peer == QLatin1String("offering"))
            return offering.port();
        if (peer == QLatin1String("empty"))
            return empty.port();
        if (peer == QLatin1String("silent"))
            return silent.port();
        if (peer == QLatin1String("nobody"))
            return freeLoopbackPort();
        qFatal("no fetch peer named %s", qPrintable(peer));
        return 0;
    }
};

// Rows of addresses that must start nothing, for a test's _data function with an "address" column.
inline void badAddressRows()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("blank") << "127.0.0.1 x";
    QTest::newRow("semicolon") << "127.0.0.1;touch x";
    QTest::newRow("ampersand") << "127.0.0.1&x";
    QTest::newRow("empty") << "";
}

// The user's files in the target folder, which a fetch never touches.
inline const QStringList USER_FILES = {"TFTP.txt",  "TFTP1234", "TFTPabcd", "TFTPXYZ",
                                       "TFTP12345", "tftp1234", "notes.txt"};
inline const QByteArray USER_DATA = "user data";

// A file's bytes, or "<missing>".
inline QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A target folder holding the user's files and a folder of theirs.
struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        for (const QString& name : USER_FILES)
            QVERIFY2(writeWhole(dir.filePath(name), USER_DATA), qPrintable(name));
        QDir(dir.path()).mkdir("TFTPDIR1");
    }
    QStringList entries() const
    {
        QStringList e = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        e.sort();
        return e;
    }
    // What must be there after a fetch: the user's files and folder, and `extra`.
    QStringList expected(const QStringList& extra = {}) const
    {
        QStringList e = USER_FILES + extra;
        e << "TFTPDIR1";
        e.sort();
        return e;
    }
    // Whether every file of the user still holds what it held.
    bool userFilesKept() const
    {
        for (const QString& name : USER_FILES)
            if (read(dir.filePath(name)) != USER_DATA)
                return false;
        return true;
    }
};

// A local time to the millisecond.
inline std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute,
                                                       int second, int milliseconds)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t)) + std::chrono::milliseconds(milliseconds);
}

// The name a fetched report file gets.
inline const QRegularExpression REPORT_NAME(R"(^Report \d{4}\.\d\d\.\d\d \d\d\.\d\d\.\d\d\.\d\d\.txt$)");

} // namespace kv::test
