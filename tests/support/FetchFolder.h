#pragma once
// What the fetch tests share: the two servers on 127.0.0.1, the addresses that are no tester
// addresses, and a folder holding files that look like the leftovers of earlier fetches, which a
// fetch removes, and files that only resemble them, which it must leave alone.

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

// A server offering a binary file of 70001 bytes as "temp", and one offering nothing.
struct FetchServers
{
    TftpServer offering;
    TftpServer empty;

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

// Files a fetch must leave alone, and leftovers it must remove.
inline const QStringList KEPT = {"TFTPXYZ", "TFTP12345", "tftp1234", "notes.txt"};
inline const QStringList LEFTOVERS = {"TFTP1234", "TFTPabcd", "TFTP.txt"};

// Writes a file; the test fails when it cannot.
inline void put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// A file's bytes, or "<missing>".
inline QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A target folder holding files that look like leftovers and files that only resemble them.
struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        for (const QStringList* names : {&KEPT, &LEFTOVERS})
            for (const QString& name : *names)
                put(dir.filePath(name), "user data");
        QDir(dir.path()).mkdir("TFTPDIR1");
    }
    QStringList entries() const
    {
        QStringList e = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        e.sort();
        return e;
    }
    // What must be there after a fetch: the kept files, the folder and `extra`.
    QStringList expected(const QStringList& extra = {}) const
    {
        QStringList e = KEPT + extra;
        e << "TFTPDIR1";
        e.sort();
        return e;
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
