/*
 * Checks what the report writers put into a file and what they leave alone when a write fails. The
 * first tests fix the text layout line by line and send records through writing and reading in
 * both forms. The later ones work on real files in a temporary folder: targets of many kinds, the
 * temporary file's owner and mode during a write, leftovers of processes that are gone, and saves
 * that must fail. Steps that drop root or lower a limit run through `inChild`. Folder listings
 * after the writes show a stray temporary file as an extra name.
 */
#include "files/BinaryReport.h"
#include "files/ReportFile.h"
#include "files/ReportNumbers.h"
#include "files/ReportWriters.h"
#include "files/SafeFileWrite.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>

using namespace kv;
using namespace kv::test;

namespace {

using Writer = Result<void> (*)(std::span<const MeasurementRecord* const>, const std::string&);

// A write's outcome as text: empty on success, else the file named and the system's reason.
std::string outcome(const Result<void>& written)
{
    if (written)
        return {};
    // A failure of another kind gets a prefix. `failedSaveKeepsOldFile` wants the text to start
    // with the target's path, so a wrong kind fails there.
    const Failure& f = written.failure();
    return (f.kind == FailureKind::WriteFailed ? "" : "not a write failure: ") + f.path + ": " + f.reason();
}

// Why a write failed: the system's words, or those for a target of a kind that is never written.
std::string failureWords(const Failure& failure)
{
    return failure.kind == FailureKind::NotWritableKind ? "neither a file, a device nor a pipe"
                                                        : failure.reason();
}

} // namespace

// The tests share no state. Those that need files make a QTemporaryDir of their own, which is
// removed with its contents when the slot returns, also after a failed check.
class TestWriters : public QObject
{
    Q_OBJECT
private slots:
    void textLayout()
    {
        MeasurementRecord r = sampleRecord(0);
        // A zero byte and a byte above 127 inside the number have to reach the file unchanged,
        // which rules out treating the line as a C string.
        r.deviceNumber = {'7', 0, 0xB9, '1', '2', '3'};
        r.editValues().resistances[0] = 12.0f;
        // Rounds to zero at one decimal but keeps its sign, so the line reads -0.0.
        r.editValues().noise[3] = -0.04f;
        r.editValues().lengths[1] = 12.25f; // a tie: printf rounds it to even
        r.velocityFactor = 1.41;
        r.editValues().next[0][0] = -60;
        r.editValues().lengthTrace[0][0] = -1;
        r.editValues().attenuation[3][99] = -7;
        r.editValues().wireMap[0] = 255;
        r.flags = 0; // written whatever the flags say
        const QList<QByteArray> lines = QByteArray::fromStdString(textOf(r)).split('\n');
        // The text ends with a line feed, so splitting it gives one empty piece more than there
        // are lines.
        QCOMPARE(lines.size(), 1409 + 1);
        for (int i = 0; i < 1409; ++i)
            QVERIFY2(lines[i].endsWith('\r'), qPrintable(QString::number(i)));
        QCOMPARE(lines[0], "---Report begin---\r");
        // The literal is split because the hexadecimal escape would swallow the digits 123, and
        // the length 17 is given because the zero byte would otherwise end the array early.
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
        // 18 + 4 * 129 = 534. NEXT and attenuation take 101 lines a pair, which puts the next two
        // headers at 534 + 404 = 938 and 938 + 404 = 1342.
        QCOMPARE(lines[534], "NEXT, dB [Pair TX]\r");
        QCOMPARE(lines[535], "-60\r");
        QCOMPARE(lines[938], "Attenuation, dB [Pair TX]\r");
        QCOMPARE(lines[938 + 3 * 101], "Attenuation, dB [Pair BI4]\r");
        // The last sample of the last pair stands directly before the wire map's header.
        QCOMPARE(lines[1341], "-7\r");
        QCOMPARE(lines[1342], "Wires data\r");
        QCOMPARE(lines[1343], "255\r");
        QCOMPARE(lines[1407], "---Report end  ---\r");
        QCOMPARE(lines[1408], "\r");
        QCOMPARE(lines[1409], "");
    }

    void fixedFormatIsPrintfs()
    {
        // Signed zeros, ties, NaN, infinities and the ends of the range are where a formatter can
        // part from printf. At one decimal 0.25 is a tie and gives 0.2, while -0.75 gives -0.8; at
        // three decimals 0.0625 gives 0.062.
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
        // A fixed seed gives the same values in each run, so a mismatch can be repeated.
        std::mt19937 random(7);
        // Random bit patterns, unlike evenly spread random numbers, reach very small and very
        // large exponents and also bring up NaNs.
        for (int i = 0; i < 20000; ++i)
            values.push_back(double(std::bit_cast<float>(std::uint32_t(random()))));
        for (double v : values) {
            for (int decimals : {1, 3}) {
                // The largest double has 309 digits before the point; with sign, point, three
                // decimals and the closing zero it fits well within 512 bytes.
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
        // The pointers lead into `records`, so that vector has to stay alive and unchanged while
        // they are in use.
        std::vector<const MeasurementRecord*> pointers = pointersTo(records);
        // The writer now gets sample 1, null, the error record and sample 3, and has to skip the
        // two in the middle.
        pointers.insert(pointers.begin() + 1, nullptr);
        // Both writers have the same signature, so a function pointer picks one and the checks
        // below serve both.
        const Writer write = binary ? writeBinaryReports : writeTextReports;
        QVERIFY(write(pointers, path).ok());
        // Two records of 1444 bytes each: the skipped entries leave no gap.
        if (binary)
            QCOMPARE(QFileInfo(dir.filePath("saved")).size(), 2888);

        const auto file = loadReportFile(path, Evaluation{});
        QVERIFY(file.ok());
        // Entries are numbered afresh on reading, so sample 3 comes back as №2.
        QCOMPARE(entryTexts(file.value()), (QStringList{"№1", "№2"}));
        const auto read = goodRecords(file.value());
        for (int i : {0, 1}) {
            // read[0] belongs to records[0] and read[1] to records[2], past the error record
            // between them.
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
        // Binary form keeps the flags as they are. Text is written whatever the flags say, and the
        // reader sets its measured bits from the sections it finds.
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
        // A record is found in the data by its two mark bytes. Written out as zeros they would
        // leave it unrecognised, so the writer has to put the mark in itself.
        untagged.tag = {0, 0};
        untagged.deviceNumber = {};
        const auto read = goodRecords(parse(binaryOf({untagged})));
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(read[0].tag, (std::array<std::uint8_t, 2>{'K', 'V'}));
        QCOMPARE(read[0].values().lengths, untagged.values().lengths);
    }

    void largeBinaryFileIsRead()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("many.kvb").toStdString();
        // 727 is the smallest count that passes 1 MiB: 727 * 1444 = 1049788 bytes against 1048576,
        // while 726 records give 1048344.
        const std::vector<MeasurementRecord> records(727, sampleRecord(1));
        QVERIFY(writeBinaryReports(pointersTo(records), path).ok());
        QVERIFY(QFileInfo(QString::fromStdString(path)).size() > 1024 * 1024);
        // Written a piece at a time, the same bytes as formatted whole.
        QCOMPARE(readWhole(QString::fromStdString(path)), QByteArray::fromStdString(binaryOf(records)));
        const auto file = loadReportFile(path, Evaluation{});
        QVERIFY(file.ok());
        QCOMPARE(file.value().size(), std::size_t(727));
        QCOMPARE(file.value().entries.back().text(), "№727");
    }

    void noGoodReportGivesEmptyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.txt");
        QVERIFY(writeWhole(path, "old contents"));
        // A fresh record counts as an error entry, so there is nothing to write. That is still a
        // success, and the old contents give way to an empty file.
        const std::vector<MeasurementRecord> errors = {MeasurementRecord::fresh(3)};
        QVERIFY(writeTextReports(pointersTo(errors), path.toStdString()).ok());
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(namesIn(dir.path()), QStringList{"old.txt"});
    }

    // Each kind of target a writer may meet: whether it is written, what stays of what was there,
    // and that no temporary file is left beside it. Devices are made with mknod, in the test's own
    // folder.
    void targets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("nameLength");  // of the target's name; 0: "target.txt"
        QTest::addColumn<QString>("failure"); // the reason, or empty
        QTest::newRow("missing") << "missing" << 0 << "";
        QTest::newRow("regular") << "regular" << 0 << "";
        QTest::newRow("regular, 249 characters") << "regular" << 249 << "";
        // 255 is the longest name that common Linux file systems take. A temporary name made by
        // adding to the target's would not fit; the form .kv<pid>-<number> does not depend on the
        // target's length.
        QTest::newRow("missing, 255 characters") << "missing" << 255 << "";
        QTest::newRow("regular, 255 characters") << "regular" << 255 << "";
        // Renaming a new file over this one would need write permission on the folder alone, which
        // is granted here. The refusal therefore has to come from the target's own mode.
        QTest::newRow("read-only regular") << "read-only" << 0 << "Permission denied";
        QTest::newRow("symbolic link") << "link" << 0 << "";
        QTest::newRow("symbolic link to nothing yet") << "dangling link" << 0 << "";
        QTest::newRow("named pipe") << "fifo" << 0 << "";
        QTest::newRow("null device") << "null device" << 0 << "";
        // This device can be opened but refuses what is written to it, so the failure has to be
        // noticed at the write and not at the opening.
        QTest::newRow("full device") << "full device" << 0 << "No space left on device";
        QTest::newRow("folder") << "folder" << 0 << "Is a directory";
        QTest::newRow("socket") << "socket" << 0 << "neither a file, a device nor a pipe";
    }
    void targets()
    {
        QFETCH(QString, kind);
        QFETCH(int, nameLength);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        // QTemporaryDir makes a folder private to its owner. Left so, user 65534 in the read-only
        // row could not reach the target, and the refusal would come from the folder instead of
        // the file.
        QVERIFY(chmod(dir.path().toLocal8Bit().constData(), 0777) == 0); // so that anyone may write here
        // The ending counts towards the length: 249 means 245 letters and ".txt".
        const QString name = nameLength ? QString(nameLength - 4, QLatin1Char('n')) + ".txt" : "target.txt";
        const QString target = dir.filePath(name);
        const QString real = dir.filePath("real.txt"); // where a link leads
        const QByteArray old = "old contents";
        const std::vector<MeasurementRecord> records = {sampleRecord(1)};
        const QByteArray written = QByteArray::fromStdString(textOf(records));
        const QByteArray path = QFile::encodeName(target);
        QStringList names{name};
        const auto makeDevice = [&](dev_t device) {
            if (mknod(path.constData(), S_IFCHR | 0666, device) != 0)
                QSKIP(qPrintable("no device node here (needs root): " +
                                 QString::fromLocal8Bit(strerror(errno))));
        };
        if (kind == "regular" || kind == "read-only") {
            QVERIFY(writeWhole(target, old));
            QVERIFY(chmod(path.constData(), kind == "regular" ? 0640 : 0444) == 0);
        } else if (kind == "link" || kind == "dangling link") {
            if (kind == "link") {
                QVERIFY(writeWhole(real, old));
                QVERIFY(chmod(QFile::encodeName(real).constData(), 0604) == 0);
            }
            // A relative link is resolved from the folder it lies in, not from the process's
            // working folder, so a writer that follows it has to do the same.
            QVERIFY(symlink("real.txt", path.constData()) == 0); // relative, as links often are
            // Expected in both link rows: for the dangling link the write itself has to create the
            // file.
            names << "real.txt";
        } else if (kind == "fifo") {
            QVERIFY(mkfifo(path.constData(), 0600) == 0);
        } else if (kind == "null device") {
            makeDevice(makedev(1, 3));
        } else if (kind == "full device") {
            makeDevice(makedev(1, 7));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(target));
            QVERIFY(writeWhole(target + "/inside.txt", old));
        } else if (kind == "socket") {
            // Binding creates the socket's name in the folder, and closing the descriptor does not
            // remove it, so the target is still there for the write.
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            QVERIFY(fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
            ::close(fd);
        }
        // lstat looks at the link itself instead of following it. For a missing target it fails
        // and `before` stays zeroed.
        struct stat before = {};
        lstat(path.constData(), &before);

        // A pipe is read as it is written; a read-only file meets a user who may not write it.
        QByteArray piped;
        // Opening a pipe for writing waits until someone opens it for reading, so the reader runs
        // in its own thread. It fills `piped`, which may be looked at only after the join.
        std::thread reader;
        if (kind == "fifo")
            reader = std::thread([&] {
                QFile fifo(target);
                if (fifo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                    piped = fifo.readAll();
            });
        const std::string result = inChild([&] {
            // Permission bits do not hold root back, so root is given up first. The group goes
            // before the user, because after setuid the process may no longer change its group.
            if (kind == "read-only" && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                return std::string("cannot drop root");
            const Result<void> r = writeTextReports(pointersTo(records), target.toStdString());
            return r ? std::string() : r.failure().path + ": " + failureWords(r.failure());
        });
        if (reader.joinable())
            reader.join();

        if (failure.isEmpty())
            QVERIFY2(result.empty(), result.c_str());
        else
            QVERIFY2(result == target.toStdString() + ": " + failure.toStdString() ||
                         QString::fromStdString(result).contains(failure),
                     result.c_str());
        struct stat after = {};
        QVERIFY(lstat(path.constData(), &after) == 0);
        if (kind == "missing") {
            QCOMPARE(readWhole(target), written);
        } else if (kind == "regular") {
            QCOMPARE(readWhole(target), written);
            // The write may put a new file in the old one's place, so the mode has to be carried
            // over. With a umask of 022 a new file would have 0644.
            QCOMPARE(int(after.st_mode & 07777), 0640);
        } else if (kind == "read-only") {
            QCOMPARE(readWhole(target), old);
            // The same inode shows that the file was not swapped for another one with equal
            // contents.
            QCOMPARE(after.st_ino, before.st_ino);
        } else if (kind == "link" || kind == "dangling link") {
            QVERIFY(S_ISLNK(after.st_mode)); // the link stays and leads where it did
            // symLinkTarget gives an absolute path even for a relative link, so it is compared
            // with `real` and not with "real.txt".
            QCOMPARE(QFile::symLinkTarget(target), real);
            QCOMPARE(readWhole(real), written);
            if (kind == "link") {
                // stat follows the link, so this is the mode of the file it leads to, which has to
                // survive the write.
                struct stat st = {};
                QVERIFY(stat(QFile::encodeName(real).constData(), &st) == 0);
                QCOMPARE(int(st.st_mode & 07777), 0604);
            }
        } else if (kind == "fifo") {
            QVERIFY(S_ISFIFO(after.st_mode));
            QCOMPARE(piped, written);
        } else if (kind.endsWith("device")) {
            QVERIFY(S_ISCHR(after.st_mode));
            // The type alone would not show that this is still the same device; the device number
            // does.
            QCOMPARE(after.st_rdev, before.st_rdev);
        } else if (kind == "folder") {
            QVERIFY(S_ISDIR(after.st_mode));
            QCOMPARE(namesIn(target), QStringList{"inside.txt"});
            QCOMPARE(readWhole(target + "/inside.txt"), old);
        } else if (kind == "socket") {
            QVERIFY(S_ISSOCK(after.st_mode));
        }
        // The names were gathered in the order of creation; sorting them gives one fixed order for
        // the comparison.
        names.sort();
        QCOMPARE(namesIn(dir.path()), names); // no temporary file left behind
    }

    // The temporary file while a write is held part way, as any other user finds it in the folder:
    // never more readable than the file it replaces, from before its first byte to its last.
    void temporaryFileIsNoMoreReadableThanTarget_data()
    {
        QTest::addColumn<int>("mode");     // the target's, -1: no target yet
        QTest::addColumn<int>("owner");    // the target's, -1: the test's own
        QTest::addColumn<int>("whileHeld"); // the temporary file's, -1: 0666 less the umask
        QTest::newRow("private") << 0600 << -1 << 0600;
        QTest::newRow("group may read") << 0640 << -1 << 0640;
        QTest::newRow("readable by all") << 0644 << -1 << 0644;
        QTest::newRow("set-user-ID") << 04700 << -1 << 0700; // a write would clear the bit
        QTest::newRow("another user's, private") << 0600 << 65534 << 0600;
        QTest::newRow("no target yet") << -1 << -1 << -1;
    }
    void temporaryFileIsNoMoreReadableThanTarget()
    {
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(int, whileHeld);
        if (owner >= 0 && geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        const QString target = dir.filePath("private.txt");
        const QByteArray path = QFile::encodeName(target);
        if (mode >= 0) {
            QVERIFY(writeWhole(target, "old contents"));
            QVERIFY(chmod(path.constData(), mode_t(mode)) == 0);
            // chown can clear the set-user-ID bit that chmod has just set. The one row with an
            // owner uses 0600 and loses nothing, but a row with both would need the reverse order.
            if (owner >= 0)
                QVERIFY(chown(path.constData(), uid_t(owner), gid_t(owner)) == 0);
        }
        if (whileHeld < 0) {
            // umask can be read only by setting it, so it is set to 0 and put back at once. With a
            // mask of 022 the expected mode becomes 0666 & ~022 = 0644.
            const mode_t mask = umask(0);
            umask(mask);
            whileHeld = int(0666 & ~mask);
        }
        // What the folder shows beside the target: each temporary file's name, owner and mode.
        const auto temporaryFiles = [&] {
            // The mode is printed in octal without a leading zero, so a private file shows as 600,
            // the same form that `access` uses below.
            QStringList found;
            for (const QString& name : namesIn(dir.path())) {
                struct stat st = {};
                if (name != "private.txt" && lstat(QFile::encodeName(dir.filePath(name)).constData(), &st) == 0)
                    found << QString("%1 %2 %3").arg(name).arg(st.st_uid).arg(st.st_mode & 07777, 0, 8);
            }
            return found;
        };
        // The write runs in this process, so its own id stands in the temporary name: process 123
        // gives .kv123- and a number. The entry must end with the owner and mode from `access`.
        const QString expected = QString(".kv%1-").arg(getpid());
        const QString access =
            QString(" %1 %2").arg(owner >= 0 ? uid_t(owner) : geteuid()).arg(whileHeld, 0, 8);
        QStringList beforeFirstByte;
        QStringList partWay;
        // The callback just notes what it sees. The checks wait until the write is over, because
        // the QtTest macros return without a value and this function has to return a Result.
        const Result<void> written = replaceFileContents(path.toStdString(), [&](const ContentsSink& sink) {
            beforeFirstByte = temporaryFiles();
            // A failed piece is handed back at once, so that replaceFileContents learns that the
            // contents are not complete.
            if (Result<void> first = sink("first piece\n"); !first)
                return first;
            partWay = temporaryFiles();
            return sink("second piece\n");
        });
        QVERIFY2(written.ok(), outcome(written).c_str());
        for (const QStringList& seen : {beforeFirstByte, partWay}) {
            QCOMPARE(seen.size(), 1);
            QVERIFY2(seen[0].startsWith(expected) && seen[0].endsWith(access), qPrintable(seen[0]));
        }
        QCOMPARE(readWhole(target), "first piece\nsecond piece\n");
        struct stat after = {};
        QVERIFY(stat(path.constData(), &after) == 0);
        // In the set-user-ID row the temporary file has 0700 while held, yet the finished file
        // must have 04700, so the bit has to be put back after the last byte.
        QCOMPARE(int(after.st_mode & 07777), mode >= 0 ? mode : whileHeld);
        QCOMPARE(namesIn(dir.path()), QStringList{"private.txt"});
    }

    // A writer killed part way leaves its temporary file, private as its target; the next write to
    // the folder removes it and every other leftover of a process that is gone, and nothing else.
    void leftoversOfGoneWritersAreRemoved()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("private.txt");
        QVERIFY(writeWhole(target, "old contents"));
        QVERIFY(chmod(QFile::encodeName(target).constData(), 0600) == 0);

        // SIGKILL cannot be caught, so the child gets no chance to clean up. It strikes after the
        // first piece, while the temporary file exists and the target is still the old one.
        const pid_t killed = fork();
        if (killed == 0) {
            (void)replaceFileContents(target.toStdString(), [](const ContentsSink& sink) {
                (void)sink("the first piece of what was never finished");
                raise(SIGKILL);
                return Result<void>();
            });
            // Reached only if the write returned without the signal. _exit runs no destructors or
            // exit handlers, so the child cannot delete the folder that the parent still uses.
            _exit(0);
        }
        int status = 0;
        // A dead child keeps its process id until it is waited for. After this call the id names
        // no process of the test, which the clean-up below relies on.
        QCOMPARE(waitpid(killed, &status, 0), killed);
        QVERIFY(WIFSIGNALED(status));
        const QString gone = QString(".kv%1-").arg(killed);
        QStringList leftover = namesIn(dir.path()).filter(gone);
        QCOMPARE(leftover.size(), 1);
        struct stat st = {};
        QVERIFY(stat(QFile::encodeName(dir.filePath(leftover[0])).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        QCOMPARE(readWhole(target), "old contents");

        // A process that still runs, though it never wrote here.
        int hold[2];
        // The pipe keeps the second child alive: its read blocks until the last write end is
        // closed. The child closes its own copy of that end, or it would wait for itself, and the
        // parent closes the other when the test is done.
        QVERIFY(pipe(hold) == 0);
        const pid_t running = fork();
        if (running == 0) {
            ::close(hold[1]);
            char byte;
            (void)!read(hold[0], &byte, 1);
            _exit(0);
        }
        ::close(hold[0]);
        // Has the right form, but its process still runs, so the file has to stay although no
        // writer made it.
        const QString live = QString(".kv%1-0").arg(running);
        // Names of other forms stay whatever process they seem to name; so do a folder and a link
        // of the form, and a file of a gone process that some process holds locked (a writer in
        // another process namespace, whose process id means nothing here).
        const QStringList kept = {live,
                                  gone + "0.txt",
                                  gone + "01",
                                  gone,
                                  gone + "x",
                                  QString(".kv0%1-0").arg(killed),
                                  QString(".kv-%1-0").arg(killed),
                                  QString("kv%1-0").arg(killed),
                                  QString(".KV%1-0").arg(killed),
                                  gone + "9940"};
        // The form has no leading zeros: for process 123, .kv123-9941 is a leftover while
        // .kv123-01 and .kv0123-0 are not. The name ending in 9940 does fit and stays only because
        // of the lock taken below.
        for (const QString& name : kept)
            QVERIFY(writeWhole(dir.filePath(name), "someone's"));
        // Right form, no lock and no living process: this planted file has to go, together with
        // the one the killed child left.
        const QString removedToo = gone + "9941";
        QVERIFY(writeWhole(dir.filePath(removedToo), "a gone writer's"));
        QVERIFY(QDir().mkdir(dir.filePath(gone + "9950")));
        QVERIFY(symlink("private.txt", QFile::encodeName(dir.filePath(gone + "9951")).constData()) == 0);
        QFile locked(dir.filePath(gone + "9940"));
        QVERIFY(locked.open(QIODevice::ReadOnly));
        // A flock belongs to the opened file and not to the process, so another opening meets it
        // even in this same process. It lasts until `locked` is closed at the end of the slot.
        QVERIFY(flock(locked.handle(), LOCK_EX) == 0);

        const std::vector<MeasurementRecord> records = {sampleRecord(1)};
        // The target is a new name, not private.txt: the clean-up concerns the whole folder and
        // not just leftovers of writes to the same target.
        QVERIFY(writeTextReports(pointersTo(records), dir.filePath("new.txt").toStdString()).ok());
        // Two names are missing from this list on purpose, the killed child's own temporary file
        // and `removedToo`. The folder and the link have the right form but are no regular files,
        // so they are expected to stay.
        QStringList expected = kept;
        expected << "private.txt" << "new.txt" << gone + "9950" << gone + "9951";
        expected.sort();
        QCOMPARE(namesIn(dir.path()), expected);
        QCOMPARE(readWhole(target), "old contents");
        QCOMPARE(readWhole(dir.filePath(live)), "someone's");

        ::close(hold[1]);
        // With the write end closed, the child's read returns and it exits, so this wait comes to
        // an end and leaves no process behind.
        QCOMPARE(waitpid(running, &status, 0), running);
    }

    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "readonly"
                                          << "Permission denied";
        // A limit on the file size stands in for the full disk, so the reason expected is the one
        // for that limit and not the one for missing space.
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
        // This is more than the limit of 8192 bytes set below, so the save fails with part of the
        // text already written.
        const std::vector<MeasurementRecord> records(4, sampleRecord(1)); // about 22 kB of text

        // `target` is captured by reference, so the branches below can still change it after
        // `save` has been made.
        std::function<std::string()> save = [&] {
            return outcome(writeTextReports(pointersTo(records), target.toStdString()));
        };
        if (failure == "readonly") {
            // The outer folder must let the ordinary user pass, or the refusal would come from
            // there. The inner folder can then be entered but takes no new files.
            QVERIFY(chmod(dir.path().toLocal8Bit().constData(), 0755) == 0);
            QVERIFY(chmod(folder.toLocal8Bit().constData(), 0555) == 0);
            // `inner` is a copy of the save made above. Captured by reference, `save` would call
            // itself without end once it has been replaced.
            save = [&, inner = save] {
                // Root may write anywhere: save as an ordinary user instead.
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                    return std::string("cannot drop root");
                return inner();
            };
        } else if (failure == "full") {
            save = [&, inner = save] {
                // The size limit's signal as a program starts with it: it would end the program.
                std::signal(SIGXFSZ, SIG_DFL);
                // Soft and hard limit are both lowered, for what follows in the child. As the
                // signal would end the program by default, the writer has to hold it off itself,
                // or no reason would come back.
                const rlimit limit{8192, 8192};
                setrlimit(RLIMIT_FSIZE, &limit);
                return inner();
            };
        } else if (failure == "folder") {
            // The folder that holds old.txt is itself the target, so the checks below also show
            // that nothing inside it was touched.
            target = folder;
        } else {
            target = dir.filePath("gone/old.txt");
        }
        const std::string result = inChild(save);
        // Write permission comes back before the checks, because a failed one leaves the function
        // at once and an ordinary user's temporary folder could then not be emptied.
        chmod(folder.toLocal8Bit().constData(), 0755);

        QVERIFY2(QString::fromStdString(result).contains(reason), result.c_str());
        QVERIFY2(result.starts_with(target.toStdString()), result.c_str()); // names the file
        // Checked in all four rows, also where the target is another path, so a failed save may
        // not harm a neighbouring report.
        QCOMPARE(readWhole(folder + "/old.txt"), old);
        QCOMPARE(namesIn(folder), QStringList{"old.txt"}); // no temporary file left behind
    }
};

// The guiless form sets up a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
