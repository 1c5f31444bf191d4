// A job's file and its report files as kabview-cli meets them on disk: two writers at once, one
// report file under two names, a job opened through a link, files outside the job's folder, and
// details too long for the certificate's page or written right to left.

#include "tests/support/DiskHelpers.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// The labels of the job at `path`: planned, and carried by its reports.
struct JobLabels
{
    QSet<QString> planned;
    QSet<QString> carried;
};

JobLabels labelsOf(const QString& path)
{
    const QJsonObject job = QJsonDocument::fromJson(readWhole(path)).object();
    JobLabels labels;
    for (const QJsonValue& label : job["plannedLabels"].toArray())
        labels.planned.insert(label.toString());
    for (const QJsonValue& report : job["reports"].toArray())
        labels.carried.insert(report.toObject()["label"].toString());
    return labels;
}

// The labels of `sequences` ("A[001-300]" gives A001 to A300).
QSet<QString> labelsOfSequences(const QStringList& prefixes, int count)
{
    QSet<QString> labels;
    for (const QString& prefix : prefixes)
        for (int i = 1; i <= count; ++i)
            labels.insert(prefix + QString::number(i).rightJustified(3, u'0'));
    return labels;
}

} // namespace

class TestCliJobFiles : public QObject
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
        std::vector<MeasurementRecord> records;
        for (int i = 0; i < 600; ++i)
            records.push_back(sampleRecord(i));
        QVERIFY(writeWhole(at("many.txt"), QByteArray::fromStdString(textOf(records))));
        QVERIFY(writeWhole(at("a.txt"), QByteArray::fromStdString(
                                            textOf({sampleRecord(1), sampleRecord(2), sampleRecord(3)}))));
        QVERIFY(::link(QFile::encodeName(at("a.txt")).constData(),
                       QFile::encodeName(at("hard.txt")).constData()) == 0);
        QVERIFY(QDir(dir.path()).mkpath("site") && QDir(dir.path()).mkpath("elsewhere"));
    }

    // Two job labels at once on one job, in two processes: each waits for the other's write and
    // labels on top of it, so that both writers' labels are in the job, round after round.
    void twoWritersKeepEachOthersLabels()
    {
        for (int round = 0; round < 3; ++round) {
            QFile::remove(at("two.kvjob"));
            QCOMPARE(cli({"job", "new", "-o", "two.kvjob", "many.txt"}).status, 0);
            QProcess first;
            QProcess second;
            first.setWorkingDirectory(dir.path());
            second.setWorkingDirectory(dir.path());
            first.start(QStringLiteral(KABVIEW_CLI),
                        {"job", "labels", "two.kvjob", "--sequence", "A[001-300]"});
            second.start(QStringLiteral(KABVIEW_CLI),
                         {"job", "labels", "two.kvjob", "--sequence", "B[001-300]"});
            QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            const JobLabels labels = labelsOf(at("two.kvjob"));
            QCOMPARE(labels.planned, labelsOfSequences({"A", "B"}, 300));
            QCOMPARE(labels.carried, labelsOfSequences({"A", "B"}, 300));
        }
    }

    // One report file named twice, through another path or a hard link, is one file: job new lists
    // it once, and a job that lists it twice counts its reports once and says so.
    void oneFileUnderTwoNames_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("./a.txt") << "./a.txt";
        QTest::newRow("through a folder and back") << "site/../a.txt";
        QTest::newRow("a hard link") << "hard.txt";
    }

    void oneFileUnderTwoNames()
    {
        QFETCH(QString, other);
        QFile::remove(at("twice.kvjob"));
        QCOMPARE(cli({"job", "new", "-o", "twice.kvjob", "a.txt", other}).status, 0);
        const QJsonArray files =
            QJsonDocument::fromJson(readWhole(at("twice.kvjob"))).object()["files"].toArray();
        QCOMPARE(files.size(), 1);

        const QByteArray listedTwice = "{\"format\": \"kabview-job\", \"version\": 1, \"files\": [{\"path\": "
                                       "\"a.txt\"}, {\"path\": \"" +
                                       other.toUtf8() +
                                       "\"}], \"plannedLabels\": [\"J1\", \"J2\", \"J3\", \"J4\"]}";
        QVERIFY(writeWhole(at("twice.kvjob"), listedTwice));
        const ProgramRun labelled = cli({"job", "labels", "twice.kvjob", "--sequence", "K[1-2]"});
        QCOMPARE(labelled.status, 0);
        QVERIFY2(
            labelled.out.startsWith("6 labels planned (2 new), 3 reports labelled now, 3 planned labels not "
                                    "tested"),
            labelled.out);
        const ProgramRun status = cli({"job", "status", "twice.kvjob"});
        QCOMPARE(status.status, 0);
        QVERIFY2(status.out.contains("\nreports: 3\n"), status.out);
        QVERIFY2(status.out.contains("files listed again under another path: 1\n  " + other.toUtf8() +
                                     " (the same file as a.txt)\n"),
                 status.out);
        const ProgramRun summary = cli({"summary", "--csv", "--job", "twice.kvjob"});
        QCOMPARE(summary.status, 0);
        QCOMPARE(summary.out.count("a.txt"), 3);
    }

    // A job opened through a symbolic link in another folder finds its files beside the job file
    // the link points to, where its writes go; the link stays a link.
    void aJobThroughALink()
    {
        QVERIFY(QFile::copy(at("a.txt"), at("site/floor.txt")));
        QCOMPARE(cli({"job", "new", "-o", "site/site.kvjob", "site/floor.txt"}).status, 0);
        QVERIFY(QFile::link(at("site/site.kvjob"), at("elsewhere/link.kvjob")));
        const ProgramRun labelled = cli({"job", "labels", "elsewhere/link.kvjob", "--sequence", "J[1-3]"});
        QCOMPARE(labelled.status, 0);
        QVERIFY2(labelled.out.contains("3 reports labelled now"), labelled.out);
        QVERIFY(QFileInfo(at("elsewhere/link.kvjob")).isSymLink());
        QCOMPARE(labelsOf(at("site/site.kvjob")).carried, (QSet<QString>{"J1", "J2", "J3"}));
        const ProgramRun status = cli({"job", "status", "elsewhere/link.kvjob"});
        QCOMPARE(status.status, 0);
        QVERIFY2(status.out.contains("\nfiles missing: 0\n") && !status.out.contains("outside"), status.out);
    }

    // A job naming files outside its folder, by an absolute path or by climbing out of it, lists them
    // as such, so that no file of elsewhere comes onto a certificate unsaid.
    void filesOutsideTheJobsFolder()
    {
        const QString absolute = at("many.txt");
        QCOMPARE(cli({"job", "new", "-o", "site/out.kvjob", "a.txt", absolute, "site/floor.txt"}).status, 0);
        QJsonObject job = QJsonDocument::fromJson(readWhole(at("site/out.kvjob"))).object();
        QJsonArray files = job["files"].toArray();
        QJsonObject second = files[1].toObject();
        second["path"] = absolute;
        files[1] = second;
        job["files"] = files;
        QVERIFY(writeWhole(at("site/out.kvjob"), QJsonDocument(job).toJson()));
        const ProgramRun status = cli({"job", "status", "site/out.kvjob"});
        QCOMPARE(status.status, 0);
        QVERIFY2(status.out.endsWith("files outside the job's folder: 2\n  ../a.txt\n  " + absolute.toUtf8() +
                                     "\n"),
                 status.out);
        const ProgramRun summary = cli({"summary", "--job", "site/out.kvjob"});
        QCOMPARE(summary.status, 0);
        QVERIFY2(summary.err.contains("a.txt: outside the job's folder\n") &&
                     summary.err.contains(absolute.toUtf8() + ": outside the job's folder\n") &&
                     !summary.err.contains("floor.txt"),
                 summary.err);
    }

    // A customer of thousands of characters wraps within the certificate's page and is cut with an
    // ellipsis after a few lines, the job keeping it whole; a right-to-left site is set on the page.
    void longAndRightToLeftDetailsOnTheCertificate()
    {
        QString customer = "Begin";
        for (int i = 0; i < 1500; ++i)
            customer += " word" + QString::number(i);
        customer += " TheEnd";
        const QString site = QString::fromUtf8("אתר בדיקה");
        QCOMPARE(
            cli({"job", "new", "-o", "long.kvjob", "--customer", customer, "--site", site, "a.txt"}).status,
            0);
        QCOMPARE(cli({"pdf", "--certificate", "-o", "long.pdf", "--job", "long.kvjob"}).status, 0);
        const QString summary = pdfPages(at("long.pdf")).value(0);
        const QString words = summary.simplified();
        QVERIFY2(words.contains("Begin word0 word1") && words.contains(QChar(0x2026)) &&
                     !words.contains("TheEnd"),
                 qPrintable(summary));
        QVERIFY2(words.contains(QString::fromUtf8("בדיקה")), qPrintable(summary));
        QCOMPARE(QJsonDocument::fromJson(readWhole(at("long.kvjob")))
                     .object()["details"]
                     .toObject()["customer"]
                     .toString(),
                 customer);
    }
};

QTEST_GUILESS_MAIN(TestCliJobFiles)
#include "tst_clijobfiles.moc"
