#include "files/ReportFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// A begin line, then a second one that breaks the report it opened: an error entry every 38 bytes,
// the most a file can hold.
const QByteArray CRAFTED_ERROR_UNIT = "---Report begin---\r\n---Report begin---";

} // namespace

class TestLoading : public QObject
{
    Q_OBJECT
private slots:
    void fileNameOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("absolute") << "/home/user/reports/cable.txt"
                                  << "cable.txt";
        QTest::newRow("bare name") << "cable.kvb"
                                   << "cable.kvb";
        QTest::newRow("backslash is part of a name") << "/tmp/a\\b.txt"
                                                     << "a\\b.txt";
        QTest::newRow("trailing slash") << "/tmp/reports/"
                                        << "";
    }

    void fileNameOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(kv::fileNameOf(path.toStdString())), text);
    }

    void readsReports()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("two.txt");
        QVERIFY(writeWhole(path, QByteArray::fromStdString(textOf({sampleRecord(1), sampleRecord(2)}))));
        const auto file = loadReportFile(path.toStdString(), Evaluation{});
        QVERIFY(file.ok());
        QCOMPARE(entryTexts(file.value()), (QStringList{"№1", "№2"}));
        QVERIFY(file.value()[1].record->flags & FLAG_WIREMAP_GOOD); // judged by the reader
    }

    void notRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FailureKind>("failure");
        QTest::addColumn<int>("systemError");
        QTest::newRow("empty file") << "empty" << FailureKind::EmptyFile << 0;
        QTest::newRow("one byte over the limit") << "huge" << FailureKind::FileTooLarge << 0;
        QTest::newRow("folder") << "folder" << FailureKind::OpenFailed << EISDIR;
        QTest::newRow("missing") << "missing" << FailureKind::OpenFailed << ENOENT;
        QTest::newRow("named pipe") << "fifo" << FailureKind::NotRegularFile << 0;
    }

    void notRead()
    {
        QFETCH(QString, kind);
        QFETCH(FailureKind, failure);
        QFETCH(int, systemError);
        QTemporaryDir dir;
        const QString path = dir.filePath("the " + kind);
        if (kind == "empty" || kind == "huge")
            QVERIFY(writeWhole(path, {}));
        if (kind == "huge") // sparse: takes no room on disk
            QVERIFY(truncate(path.toLocal8Bit().constData(), off_t(MAX_REPORT_FILE_SIZE + 1)) == 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "fifo")
            QVERIFY(mkfifo(path.toLocal8Bit().constData(), 0600) == 0); // must not wait for a writer
        const auto file = loadReportFile(path.toStdString(), Evaluation{});
        QVERIFY(!file.ok());
        QCOMPARE(file.failure().kind, failure);
        QCOMPARE(file.failure().systemError, systemError);
        QCOMPARE(file.failure().path, path.toStdString());
    }

    // Reading for the window: binary records judged too, the work counted, a cancel seen.
    void readOptions()
    {
        QTemporaryDir dir;
        MeasurementRecord unjudged = sampleRecord(3);
        unjudged.flags &= ~(FLAG_NEXT_PASS | FLAG_ATTENUATION_PASS | FLAG_WIREMAP_GOOD);
        const std::string bytes = binaryOf({unjudged}) + textOf(sampleRecord(4));
        const QString path = dir.filePath("mixed.txt");
        QVERIFY(writeWhole(path, QByteArray::fromStdString(bytes)));
        MeasurementRecord judged = unjudged;
        evaluateRecord(judged, Evaluation{});
        QVERIFY(judged.flags != unjudged.flags);

        const auto asRead = loadReportFile(path.toStdString(), Evaluation{});
        QVERIFY(asRead.ok());
        QCOMPARE(asRead.value()[0].record->flags, unjudged.flags);

        LoadProgress progress;
        const auto forWindow = loadReportFile(path.toStdString(), Evaluation{}, {true, &progress});
        QVERIFY(forWindow.ok());
        QCOMPARE(entryTexts(forWindow.value()), (QStringList{"№1", "№2"}));
        QCOMPARE(*forWindow.value()[0].record, judged);
        QCOMPARE(progress.done.load(), 2 * bytes.size()); // read once, scanned once

        LoadProgress stopped;
        stopped.cancelled = true;
        const auto cancelled = loadReportFile(path.toStdString(), Evaluation{}, {true, &stopped});
        QVERIFY(!cancelled.ok());
        QCOMPARE(cancelled.failure().kind, FailureKind::Cancelled);
        QCOMPARE(cancelled.failure().path, path.toStdString());
    }

    // The values of a large file's records come in shared blocks: a copy of a record keeps its values
    // whole after the file's records are gone, and writing into one copy leaves the others as they were.
    void recordsOutliveTheirFile()
    {
        std::vector<MeasurementRecord> records;
        for (int i = 0; i < 4000; ++i) // more than a huge page of values
            records.push_back(sampleRecord(i));
        std::optional<ReportScan> scan = parse(binaryOf(records));
        QCOMPARE(goodRecords(*scan), records);
        std::vector<MeasurementRecord> kept{*(*scan)[5].record, *(*scan)[3999].record};
        const MeasurementRecord other = kept[1];
        scan.reset();
        QCOMPARE(kept[0], records[5]);
        QCOMPARE(kept[1], records[3999]);
        kept[1].editValues().lengths[0] = 99; // values of its own from now on
        QCOMPARE(kept[1].values().lengths[0], 99.0f);
        QCOMPARE(other, records[3999]);
    }

    // A crafted file of error entries loads within 8 times its size beyond what the process holds
    // already: an error entry keeps its line, not a record. With less memory than that, the file is
    // listed as not read, "not enough memory", and the program goes on.
    void memoryBound_data()
    {
        QTest::addColumn<int>("roomInSixteenths"); // memory allowed beyond the present, in file sizes / 16
        QTest::addColumn<bool>("read");
        QTest::newRow("8 times its size") << 8 * 16 << true;
        QTest::newRow("room for the bytes, not for the entries") << 17 << false;
        QTest::newRow("not even room for the bytes") << 8 << false;
    }
    void memoryBound()
    {
        QFETCH(int, roomInSixteenths);
        QFETCH(bool, read);
        if (UNDER_ADDRESS_SANITIZER)
            QSKIP("the address sanitizer takes memory limits badly");
        QTemporaryDir dir;
        const QString path = dir.filePath("crafted.txt");
        const qsizetype size = 16 << 20;
        QVERIFY(writeWhole(path, CRAFTED_ERROR_UNIT.repeated(size / CRAFTED_ERROR_UNIT.size())));
        const std::size_t entries = std::size_t(size / CRAFTED_ERROR_UNIT.size());

        const std::string result = inChild([&] {
            const auto room = rlim_t(size) * rlim_t(roomInSixteenths) / 16;
            const rlimit limit{dataSegmentSize() + room, RLIM_INFINITY};
            if (setrlimit(RLIMIT_DATA, &limit) != 0)
                return std::string("no limit");
            const auto file = loadReportFile(path.toStdString(), Evaluation{});
            if (!file)
                return file.failure().kind == FailureKind::NotEnoughMemory ? std::string("not enough memory")
                                                                           : file.failure().reason();
            return std::to_string(file.value().size()) +
                   (file.value().entries.back().errorLine ? " with lines" : "");
        });
        QCOMPARE(QString::fromStdString(result),
                 read ? QString("%1 with lines").arg(entries) : QString("not enough memory"));
    }

    void fileAtTheLimitIsRead()
    {
        // 256 MiB of zeros with one report at the end.
        QTemporaryDir dir;
        const QString path = dir.filePath("limit.kvb");
        const std::string record = binaryOf({sampleRecord(1)});
        QVERIFY(writeWhole(path, {}));
        QVERIFY(truncate(path.toLocal8Bit().constData(), off_t(MAX_REPORT_FILE_SIZE - record.size())) == 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        QCOMPARE(f.write(record.data(), qint64(record.size())), qint64(record.size()));
        f.close();
        QCOMPARE(quint64(f.size()), MAX_REPORT_FILE_SIZE);
        const auto file = loadReportFile(path.toStdString(), Evaluation{});
        QVERIFY(file.ok());
        QCOMPARE(entryTexts(file.value()), QStringList{"№1"});
    }
};

QTEST_GUILESS_MAIN(TestLoading)
#include "tst_loading.moc"
