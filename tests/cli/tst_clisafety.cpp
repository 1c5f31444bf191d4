// What kabview-cli refuses to write over, what it never prints raw to a terminal, and the file each
// of its errors names: the real executable on files on disk, some of them hostile.

#include "tests/support/DiskHelpers.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// Whether `bytes` hold a character that steers a terminal or reorders text: a control other than
// the line end, DEL, a C1 control or a bidirectional control.
bool holdsSteering(const QByteArray& bytes)
{
    for (const QChar c : QString::fromUtf8(bytes)) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\n') || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E ||
            u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            return true;
    }
    return false;
}

} // namespace

class TestCliSafety : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

    // kabview-cli run in the test's folder, so that relative names are taken from there.
    ProgramRun cli(const QStringList& args) const
    {
        return runProgram(QStringLiteral(KABVIEW_CLI), args, {}, {}, dir.path());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QByteArray reports =
            QByteArray::fromStdString(textOf({sampleRecord(1), sampleRecord(2), sampleRecord(3)}));
        QVERIFY(writeWhole(at("a.txt"), reports));
        QVERIFY(QFile::link(at("a.txt"), at("link.txt")));
        QVERIFY(::link(QFile::encodeName(at("a.txt")).constData(),
                       QFile::encodeName(at("hard.txt")).constData()) == 0);
        QVERIFY(QDir(dir.path()).mkpath("pics") && QDir(dir.path()).mkpath("sub"));
        QVERIFY(writeWhole(at("pics/wiremap.png"), reports));
        QCOMPARE(cli({"job", "new", "-o", "j.kvjob", "a.txt"}).status, 0);
    }

    // An output that is one of the command's inputs, by another path or through a link, or the
    // job's own file, is refused before anything is written: status 2, the output named.
    void noOutputOverItsInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("over");
        const QString a = at("a.txt");
        QTest::newRow("pdf, a relative path") << QStringList{"pdf", "-o", "a.txt", a} << "a.txt";
        QTest::newRow("certificate, a symbolic link")
            << QStringList{"pdf", "--certificate", "-o", "link.txt", a} << "a.txt";
        QTest::newRow("certificate, the job's own file")
            << QStringList{"pdf", "--certificate", "-o", "j.kvjob", "--job", at("j.kvjob")} << "j.kvjob";
        QTest::newRow("pdf, a report file of the job")
            << QStringList{"pdf", "-o", "sub/../hard.txt", "--job", "j.kvjob"} << "a.txt";
        QTest::newRow("png, a picture's name")
            << QStringList{"png", "-o", "pics", "pics/wiremap.png"} << "pics/wiremap.png";
        QTest::newRow("convert, a hard link")
            << QStringList{"convert", "--to", "binary", "-o", "hard.txt", "a.txt"} << "a.txt";
        QTest::newRow("job new, a link to its file")
            << QStringList{"job", "new", "-o", "link.txt", a} << "a.txt";
    }

    void noOutputOverItsInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, over);
        const QByteArray before = readWhole(at(over));
        const QByteArray job = readWhole(at("j.kvjob"));
        const ProgramRun r = cli(args);
        QCOMPARE(r.status, 2);
        // png names the picture it would write in the folder given.
        const QString output = args[args.indexOf("-o") + 1];
        QVERIFY2(r.err.startsWith("kabview-cli: " + output.toUtf8()) &&
                     r.err.contains(" is one of the files it would be made from (") &&
                     r.err.endsWith(": nothing written\n"),
                 r.err);
        QCOMPARE(readWhole(at(over)), before);
        QCOMPARE(readWhole(at("j.kvjob")), job);
    }

    // A conversion with nothing to write writes nothing, as the other commands do.
    void aConversionWithoutReport()
    {
        QVERIFY(writeWhole(at("words.txt"), "no report here\r\n"));
        const ProgramRun r = cli({"convert", "--to", "binary", "-o", "out.kvb", "words.txt"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("words.txt"), r.err);
        QVERIFY(!QFile::exists(at("out.kvb")));
    }

    // Control and direction characters: refused in labels given on the command line, escaped in
    // every job string printed.
    void nothingSteersTheTerminal_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("says");
        const QByteArray steering = "\\u001b]0;owned\\u0007\\u001b[2J";
        const QByteArray head = "{\"format\": \"kabview-job\", \"version\": 1, \"files\": [{\"path\": \"";
        QTest::newRow("a C1 control in a sequence")
            << QStringList{"job", "labels", "j.kvjob", "--sequence", QString("X\u009b31m[1-2]")}
            << QByteArray() << 2 << QByteArray("direction mark or a control character");
        QTest::newRow("a direction control in a sequence")
            << QStringList{"job", "labels", "j.kvjob", "--sequence", QString("PP1-J\u202e[10-11]")}
            << QByteArray() << 2 << QByteArray("direction mark or a control character");
        QTest::newRow("a file listed twice") << QStringList{"job", "status", "hostile.kvjob"}
                                             << head + steering + "\"}, {\"path\": \"" + steering + "\"}]}"
                                             << 1 << QByteArray("\\x1b]0;owned\\x07\\x1b[2J is listed twice");
        QTest::newRow("a missing file of the job")
            << QStringList{"text", "--job", "hostile.kvjob"} << head + steering + "\"}]}" << 1
            << QByteArray("\\x1b]0;owned\\x07\\x1b[2J: cannot open: No such file");
        QTest::newRow("a job whose name steers")
            << QStringList{"job", "status", QString("\x1b[31m\u202e.kvjob")} << QByteArray() << 1
            << QByteArray("\\x1b[31m\\xe2\\x80\\xae.kvjob: cannot open: No such file");
    }

    void nothingSteersTheTerminal()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, job);
        QFETCH(int, status);
        QFETCH(QByteArray, says);
        if (!job.isEmpty())
            QVERIFY(writeWhole(at("hostile.kvjob"), job));
        const QByteArray before = readWhole(at("j.kvjob"));
        const ProgramRun r = cli(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(says), r.err);
        QVERIFY2(!holdsSteering(r.err) && !holdsSteering(r.out), r.err + r.out);
        QCOMPARE(readWhole(at("j.kvjob")), before);
    }

    // Each error names the file it is about, a job's or a list's.
    void everyErrorNamesItsFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("says");
        QTest::newRow("no such job")
            << QStringList{"job", "status", "nonexist.kvjob"}
            << QByteArray("kabview-cli: nonexist.kvjob: cannot open: No such file or directory");
        QTest::newRow("a folder") << QStringList{"summary", "--job", "sub"}
                                  << QByteArray("kabview-cli: sub: cannot open: Is a directory");
        QTest::newRow("a FIFO") << QStringList{"job", "status", "fifo.kvjob"}
                                << QByteArray("kabview-cli: fifo.kvjob: cannot open: not a regular file");
        QTest::newRow("too large") << QStringList{"text", "--job", "big.kvjob"}
                                   << QByteArray("kabview-cli: big.kvjob: cannot read: File too large");
        QTest::newRow("no such list")
            << QStringList{"job", "labels", "j.kvjob", "--list", "nolist.txt"}
            << QByteArray("kabview-cli: nolist.txt: cannot open: No such file or directory");
        QTest::newRow("a list that is a FIFO")
            << QStringList{"job", "labels", "j.kvjob", "--list", "fifo.kvjob"}
            << QByteArray("kabview-cli: fifo.kvjob: cannot open: not a regular file");
    }

    void everyErrorNamesItsFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, says);
        if (!QFile::exists(at("fifo.kvjob")))
            QCOMPARE(mkfifo(QFile::encodeName(at("fifo.kvjob")).constData(), 0600), 0);
        if (!QFile::exists(at("big.kvjob"))) {
            QFile big(at("big.kvjob"));
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(64 * 1024 * 1024 + 1));
        }
        const ProgramRun r = cli(args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(says), r.err);
    }
};

QTEST_GUILESS_MAIN(TestCliSafety)
#include "tst_clisafety.moc"
