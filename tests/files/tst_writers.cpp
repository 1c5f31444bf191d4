#include "files/BinaryReport.h"
#include "files/ReportFile.h"
#include "files/ReportNumbers.h"
#include "files/ReportWriters.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>

using namespace kv;
using namespace kv::test;

namespace {

using Writer = Result<void> (*)(std::span<const MeasurementRecord* const>, const std::string&);

// A write's outcome as text: empty on success, else the file named and the system's reason.
std::string outcome(const Result<void>& written)
{
    if (written)
        return {};
    const Failure& f = written.failure();
    return (f.kind == FailureKind::WriteFailed ? "" : "not a write failure: ") + f.path + ": " + f.reason();
}

// Runs `job` in a child process (to change its limits or its user safely) and gives its result.
std::string inChild(const std::function<std::string()>& job)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string result = job();
        const ssize_t written = write(fds[1], result.data(), result.size());
        _exit(written == ssize_t(result.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string result;
    char buffer[512];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, std::size_t(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return result;
}

} // namespace

class TestWriters : public QObject
{
    Q_OBJECT
private slots:
    void textLayout()
    {
        MeasurementRecord r = sampleRecord(0);
        r.deviceNumber = {'7', 0, 0xB9, '1', '2', '3'};
        r.resistances[0] = 12.0f;
        r.noise[3] = -0.04f;
        r.lengths[1] = 12.25f; // a tie: printf rounds it to even
        r.velocityFactor = 1.41;
        r.next[0][0] = -60;
        r.lengthTrace[0][0] = -1;
        r.attenuation[3][99] = -7;
        r.wireMap[0] = 255;
        r.flags = 0; // written whatever the flags say
        const QList<QByteArray> lines = QByteArray::fromStdString(textOf(r)).split('\n');
        QCOMPARE(lines.size(), 1409 + 1);
        for (int i = 0; i < 1409; ++i)
            QVERIFY2(lines[i].endsWith('\r'), qPrintable(QString::number(i)));
        QCOMPARE(lines[0], "---Report begin---\r");
        QCOMPARE(lines[1], QByteArray("[Vantrel 7\0\xB9"
                                      "123]\r",
                                      17));
        QCOMPARE(lines[2], "Resistance, Ohm\r");
        QCOMPARE(lines[3], "TX\t12.0\r");
        QCOMPARE(lines[7], "Noise, dB\r");
        QCOMPARE(lines[11], "BI4\t-0.0\r");
        QCOMPARE(lines[12], "Lengths, m\r");
        QCOMPARE(lines[13], "K_ukoroch=1.410\r");
        QCOMPARE(lines[15], "RX\t12.2\r");
        QCOMPARE(lines[18], "Length data [Pair TX]\r");
        QCOMPARE(lines[19], "-1\r");
        QCOMPARE(lines[18 + 3 * 129], "Length data [Pair BI4]\r");
        QCOMPARE(lines[534], "NEXT, dB [Pair TX]\r");
        QCOMPARE(lines[535], "-60\r");
        QCOMPARE(lines[938], "Attenuation, dB [Pair TX]\r");
        QCOMPARE(lines[938 + 3 * 101], "Attenuation, dB [Pair BI4]\r");
        QCOMPARE(lines[1341], "-7\r");
        QCOMPARE(lines[1342], "Wires data\r");
        QCOMPARE(lines[1343], "255\r");
        QCOMPARE(lines[1407], "---Report end  ---\r");
        QCOMPARE(lines[1408], "\r");
        QCOMPARE(lines[1409], "");
    }

    void fixedFormatIsPrintfs()
    {
        std::vector<double> values = {0.0,
                                      -0.0,
                                      0.05,
                                      0.25,
                                      -0.75,
                                      0.0625,
                                      1.41,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      -std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::max(),
                                      -double(std::numeric_limits<float>::max()),
                                      std::numeric_limits<double>::denorm_min()};
        std::mt19937 random(7);
        for (int i = 0; i < 20000; ++i)
            values.push_back(double(std::bit_cast<float>(std::uint32_t(random()))));
        for (double v : values) {
            for (int decimals : {1, 3}) {
                char expected[512];
                std::snprintf(expected, sizeof expected, decimals == 1 ? "%.1f" : "%.3f", v);
                std::string actual;
                appendFixed(actual, v, decimals);
                QCOMPARE(QByteArray::fromStdString(actual), QByteArray(expected));
            }
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("binary");
        QTest::newRow("text") << false;
        QTest::newRow("binary") << true;
    }

    void roundTrip()
    {
        QFETCH(bool, binary);
        QTemporaryDir dir;
        const std::string path = dir.filePath("saved").toStdString();
        // №1, №2 - ERROR, №3 and an entry without record: the good ones are written.
        const std::vector<MeasurementRecord> records = {sampleRecord(1), MeasurementRecord::fresh(1500),
                                                        sampleRecord(3)};
        std::vector<const MeasurementRecord*> pointers = pointersTo(records);
        pointers.insert(pointers.begin() + 1, nullptr);
        const Writer write = binary ? writeBinaryReports : writeTextReports;
        QVERIFY(write(pointers, path).ok());
        if (binary)
            QCOMPARE(QFileInfo(dir.filePath("saved")).size(), 2888);

        const auto file = loadReportFile(path, Evaluation{});
        QVERIFY(file.ok());
        QCOMPARE(entryTexts(file.value()), (QStringList{"№1", "№2"}));
        const auto read = goodRecords(file.value());
        for (int i : {0, 1}) {
            const MeasurementRecord& original = records[i * 2];
            if (binary)
                QVERIFY(read[i] == original);
            else
                QVERIFY(read[i] == asReadFromText(original, read[i]));
        }
    }

    void binaryToTextKeepsReports()
    {
        // Records from a binary file with measured bits clear come back from text with all six set.
        std::vector<MeasurementRecord> records = {sampleRecord(1), sampleRecord(2), sampleRecord(3)};
        records[1].flags = FLAG_NEXT;
        const auto fromBinary = goodRecords(parse(binaryOf(records)));
        QCOMPARE(fromBinary.size(), std::size_t(3));
        const auto fromText = goodRecords(parse(textOf(fromBinary)));
        QCOMPARE(fromText.size(), std::size_t(3));
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(fromText[i].flags & 0x3f, 0x3fu);
            QVERIFY(fromText[i] == asReadFromText(records[i], fromText[i]));
        }
    }

    void binaryRecordsAlwaysCarryTheMark()
    {
        // A text report without identification line has no tag; saved in binary form it is found.
        MeasurementRecord untagged = sampleRecord(2);
        untagged.tag = {0, 0};
        untagged.deviceNumber = {};
        const auto read = goodRecords(parse(binaryOf({untagged})));
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(read[0].tag, (std::array<std::uint8_t, 2>{'K', 'V'}));
        QCOMPARE(read[0].lengths, untagged.lengths);
    }

    void largeBinaryFileIsRead()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("many.kvb").toStdString();
        const std::vector<MeasurementRecord> records(727, sampleRecord(1));
        QVERIFY(writeBinaryReports(pointersTo(records), path).ok());
        QVERIFY(QFileInfo(QString::fromStdString(path)).size() > 1024 * 1024);
        const auto file = loadReportFile(path, Evaluation{});
        QVERIFY(file.ok());
        QCOMPARE(file.value().size(), std::size_t(727));
        QCOMPARE(file.value().back().text(), "№727");
    }

    void noGoodReportGivesEmptyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.txt");
        QVERIFY(writeWhole(path, "old contents"));
        const std::vector<MeasurementRecord> errors = {MeasurementRecord::fresh(3)};
        QVERIFY(writeTextReports(pointersTo(errors), path.toStdString()).ok());
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(namesIn(dir.path()), QStringList{"old.txt"});
    }

    void replaceKeepsLinkAndPermissions()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.txt");
        const QString link = dir.filePath("link.txt");
        QVERIFY(writeWhole(real, "old"));
        QVERIFY(chmod(real.toLocal8Bit().constData(), 0640) == 0);
        QVERIFY(QFile::link(real, link));
        const std::vector<MeasurementRecord> records = {sampleRecord(1)};
        QVERIFY(writeBinaryReports(pointersTo(records), link.toStdString()).ok());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(real).size(), 1444);
        struct stat st;
        QVERIFY(stat(real.toLocal8Bit().constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);
    }

    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "readonly"
                                          << "Permission denied";
        QTest::newRow("disk full") << "full"
                                   << "File too large";
        QTest::newRow("target is a folder") << "folder"
                                            << "Is a directory";
        QTest::newRow("folder missing") << "missing"
                                        << "No such file or directory";
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString folder = dir.filePath("reports");
        QVERIFY(QDir().mkdir(folder));
        QString target = folder + "/old.txt";
        const QByteArray old = QByteArray::fromStdString(textOf(sampleRecord(9)));
        QVERIFY(writeWhole(target, old));
        const std::vector<MeasurementRecord> records(4, sampleRecord(1)); // about 22 kB of text

        std::function<std::string()> save = [&] {
            return outcome(writeTextReports(pointersTo(records), target.toStdString()));
        };
        if (failure == "readonly") {
            QVERIFY(chmod(dir.path().toLocal8Bit().constData(), 0755) == 0);
            QVERIFY(chmod(folder.toLocal8Bit().constData(), 0555) == 0);
            save = [&, inner = save] {
                // Root may write anywhere: save as an ordinary user instead.
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                    return std::string("cannot drop root");
                return inner();
            };
        } else if (failure == "full") {
            save = [&, inner = save] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{8192, 8192};
                setrlimit(RLIMIT_FSIZE, &limit);
                return inner();
            };
        } else if (failure == "folder") {
            target = folder;
        } else {
            target = dir.filePath("gone/old.txt");
        }
        const std::string result = inChild(save);
        chmod(folder.toLocal8Bit().constData(), 0755);

        QVERIFY2(QString::fromStdString(result).contains(reason), result.c_str());
        QVERIFY2(result.starts_with(target.toStdString()), result.c_str()); // names the file
        QCOMPARE(readWhole(folder + "/old.txt"), old);
        QCOMPARE(namesIn(folder), QStringList{"old.txt"}); // no temporary file left behind
    }
};

QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
