// The fingerprints of report files: each report's from its own bytes, and the file's whole.

#include "files/ReportFile.h"
#include "files/ReportFingerprints.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

QString sha256(const std::string& bytes, int digits = 64)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
            .toHex()
            .left(digits));
}

bool writeWhole(const QString& path, const std::string& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

class TestFingerprints : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    std::string at(const char* name) const { return dir.filePath(name).toStdString(); }

private slots:
    // Text reports from their begin line to the empty line after their end line, binary records
    // from their tag to their end mark, whatever lies between; an error entry has none.
    void eachReportFromItsOwnBytes()
    {
        const std::string first = textOf(sampleRecord(1));
        const std::string second = binaryOf({sampleRecord(2)});
        const std::string third = textOf(sampleRecord(3));
        const std::string bytes = "noise before\r\n" + first + "---Report begin---\r\n" + second + third;
        QVERIFY(writeWhole(dir.filePath("mixed.txt"), bytes));
        const Result<FingerprintedFile> file = fingerprintFile(at("mixed.txt"), Evaluation{});
        QVERIFY(file);
        const FingerprintedFile& f = file.value();
        QCOMPARE(f.entries.size(), std::size_t(4)); // the broken report gave way to the binary record
        QVERIFY(f.entries[1].error);
        QCOMPARE(f.fingerprints.reports.size(), f.entries.size());
        QCOMPARE(QString::fromStdString(f.fingerprints.sha256), sha256(bytes));
        QCOMPARE(QString::fromStdString(fingerprintText(f.fingerprints.reports[0])), sha256(first, 16));
        QCOMPARE(f.fingerprints.reports[1], ReportFingerprint{});
        QCOMPARE(QString::fromStdString(fingerprintText(f.fingerprints.reports[2])), sha256(second, 16));
        QCOMPARE(QString::fromStdString(fingerprintText(f.fingerprints.reports[3])), sha256(third, 16));
        // Loading as Open does gives the same entries; fingerprints are made only when asked for.
        QCOMPARE(loadReportFile(at("mixed.txt"), Evaluation{}).value().size(), f.entries.size());
        QVERIFY(!fingerprintFile(at("missing.txt"), Evaluation{}));
    }
};

QTEST_GUILESS_MAIN(TestFingerprints)
#include "tst_fingerprints.moc"
