#pragma once
// What the fetch tests share: the two servers on 127.0.0.1, the addresses that are no tester
// addresses, and a folder holding the user's own files, some named as the temporary files of the
// tester's old command-line client were ("TFTP" and four characters), which a fetch leaves alone.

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

// The user's files in the target folder, which a fetch never touches.
inline const QStringList USER_FILES = {"TFTP.txt",  "TFTP1234", "TFTPabcd", "TFTPXYZ",
                                       "TFTP12345", "tftp1234", "notes.txt"};
inline const QByteArray USER_DATA = "user data";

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

// A target folder holding the user's files and a folder of theirs.
struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        for (const QString& name : USER_FILES)
            put(dir.filePath(name), USER_DATA);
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
