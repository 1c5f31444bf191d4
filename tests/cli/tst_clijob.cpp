// kabview-cli's jobs as an installer uses them: the real executable on report files on disk.

#include "tests/support/DiskHelpers.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/time.h>

using namespace kv;
using namespace kv::test;

namespace {

using Run = ProgramRun;

// Runs the built executable, whose path the build puts into KABVIEW_CLI. TZ=UTC fixes the zone,
// because the tests compare printed times such as "2026-03-14 10:00" as text, and a machine in
// another zone would print another hour.
Run cli(const QStringList& args)
{
    return runProgram(QStringLiteral(KABVIEW_CLI), args, {QStringLiteral("TZ=UTC")});
}

// Sets the modification time of `path` to `seconds` since the epoch.
bool setModified(const QString& path, long seconds)
{
    // utimes takes the access time first and the modification time second, each as seconds and
    // microseconds. Both get the same whole second, so the printed times carry no fraction.
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    return utimes(path.toLocal8Bit().constData(), times) == 0;
}

// The first field of each CSV record.
QStringList firstColumn(const QByteArray& csv)
{
    // Cuts at the first comma without undoing CSV quoting, which is enough for labels that hold no
    // comma. The empty piece after the last newline is skipped, but a record starting with a comma
    // still gives "", and that is how a report without a label shows up in the column.
    QStringList column;
    for (const QByteArray& record : csv.split('\n'))
        if (!record.isEmpty())
            column << QString::fromUtf8(record.left(record.indexOf(',')));
    return column;
}

// 2026-03-14 10:00:00 UTC.
constexpr long MARCH_14_TEN = 1773482400;

} // namespace

// Qt Test runs initTestCase first and then the other private slots. They share one temporary
// folder with a.txt and b.kvb, which have to stay as they were written, while each test makes job
// files under names of its own. A test that has to alter a report file writes its own, as
// aFileChangedBehindTheJob does with d.txt.
class TestCliJob : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

    // A job for a.txt (three reports) and b.kvb (two), labelled PP1-J01 to PP1-J05 of six.
    QString labelledJob(const QString& name)
    {
        // The old job has to go first, since job new refuses to write over an existing file. A
        // failed command only warns here: QCOMPARE returns without a value, so it cannot be used
        // in a function that returns a QString. The path is returned even then, and the caller's
        // own checks fail.
        const QString job = at(name);
        QFile::remove(job);
        const Run made = cli({"job",
                              "new",
                              "-o",
                              job,
                              "--name",
                              "Office 2",
                              "--customer",
                              "ACME",
                              "--site",
                              "Main St 5",
                              "--operator",
                              "Ivan Petrov",
                              "--tester-serial",
                              "SN-042",
                              "--calibrated",
                              "2026-01-31",
                              "--standard",
                              "1",
                              at("a.txt"),
                              at("b.kvb")});
        if (made.status != 0)
            qWarning() << made.err;
        // Labels go to the reports in file order, so PP1-J01 to PP1-J03 fall to a.txt and PP1-J04
        // and PP1-J05 to b.kvb. The sixth label has no report, which gives the tests a cable not
        // tested.
        const Run labelled = cli({"job", "labels", job, "--sequence", "PP1-J[01-06]"});
        if (labelled.status != 0)
            qWarning() << labelled.err;
        return job;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeWhole(at("a.txt"), QByteArray::fromStdString(
                                            textOf({sampleRecord(1), sampleRecord(2), sampleRecord(3)}))));
        // One file is text and the other binary, so that a job is tried with both forms of report
        // file.
        QVERIFY(
            writeWhole(at("b.kvb"), QByteArray::fromStdString(binaryOf({sampleRecord(4), sampleRecord(5)}))));
        // The outputs give a file's modification time as its reports' test time: 10:00 for a.txt
        // and, 3600 seconds later, 11:00 for b.kvb. Writing either file again would move its time
        // and break those comparisons.
        QVERIFY(setModified(at("a.txt"), MARCH_14_TEN));
        QVERIFY(setModified(at("b.kvb"), MARCH_14_TEN + 3600));
    }

    // job new and job labels, then the summary: the labels in order in the first column, the label
    // not tested a row of its own; status lists it; the report files are never changed.
    void fromNewJobToSummary()
    {
        const QByteArray aBefore = readWhole(at("a.txt"));
        const QString job = labelledJob("site.kvjob");
        const QJsonObject written = QJsonDocument::fromJson(readWhole(job)).object();
        QCOMPARE(written["format"].toString(), QString("kabview-job"));
        QCOMPARE(written["details"].toObject()["customer"].toString(), QString("ACME"));
        // The files were given by absolute path, yet the job keeps the name relative to its own
        // folder.
        QCOMPARE(written["files"].toArray()[1].toObject()["path"].toString(), QString("b.kvb"));
        QCOMPARE(written["reports"].toArray().size(), 5);

        const Run csv = cli({"summary", "--csv", "--job", job});
        QCOMPARE(csv.status, 0);
        QCOMPARE(firstColumn(csv.out),
                 (QStringList{"label", "PP1-J01", "PP1-J02", "PP1-J03", "PP1-J04", "PP1-J05", "PP1-J06"}));
        // Records end in CRLF, so splitting at '\n' leaves a '\r' on each, which the expected
        // strings below include. Record 0 is the header, hence records[n] is the row of PP1-J0n.
        const QList<QByteArray> records = csv.out.split('\n');
        QVERIFY2(records[0].endsWith(
                     ",verdict,NEXT checks passed,attenuation checks passed,wire map faults,tested,"
                     "superseded,strict verdict,rule,remarks\r"),
                 records[0]);
        QVERIFY2(records[1].startsWith("PP1-J01,a.txt,1,"), records[1]);
        // A new job judges by the strict rule: b.kvb's №1 is 3.4 dB outside its NEXT limit.
        QVERIFY2(records[4].endsWith(",2026-03-14T11:00:00,no,not matched,strict,\r"), records[4]);
        // A label without a report has its words in the verdict column and nothing in the eight
        // columns after it, from "NEXT checks passed" to "remarks". A column added to the header
        // needs one more comma here.
        QCOMPARE(records[6], QByteArray("PP1-J06,,,,,,,,,,,not tested,,,,,,,,\r"));

        const Run text = cli({"summary", "--job", job});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.startsWith("Label  "), text.out);
        QVERIFY2(text.out.contains("\nPP1-J06 ") && text.out.contains("not tested"), text.out);
        QVERIFY2(text.out.contains(", 1 label not tested\n"), text.out);

        // A label not tested is no failure, so status still exits with 0. It exits with 1 when a
        // report file has changed or is missing, as aFileChangedBehindTheJob checks.
        const Run status = cli({"job", "status", job});
        QCOMPARE(status.status, 0);
        QVERIFY2(status.out.contains("not tested: 1\n  PP1-J06\n"), status.out);
        QVERIFY2(status.out.contains("labelled: 5\n") && status.out.contains("customer: ACME\n"), status.out);
        QCOMPARE(readWhole(at("a.txt")), aBefore);
    }

    // A sequence with a letter range plans its labels in reading order, and a job's standard may be
    // given by its short name.
    void lettersAndStandardNames()
    {
        const QString job = at("letters.kvjob");
        QFile::remove(job);
        const Run made = cli({"job", "new", "-o", job, "--standard", "classD", at("a.txt")});
        QCOMPARE(made.status, 0);
        // The last range runs fastest: PPA-J1, PPA-J2, PPB-J1, PPB-J2. The three reports of a.txt
        // take the first three, which leaves PPB-J2 as the one planned label not tested.
        const Run planned = cli({"job", "labels", job, "--sequence", "PP[A-B]-J[1-2]"});
        QCOMPARE(planned.status, 0);
        QCOMPARE(
            planned.out,
            QByteArray("4 labels planned (4 new), 3 reports labelled now, 1 planned labels not tested\n"));
        // The job file stores the standard's number, whichever way it was given: classD becomes 7.
        QCOMPARE(QJsonDocument::fromJson(readWhole(job)).object()["standard"].toInt(), 7);
        const Run csv = cli({"summary", "--csv", "--job", job});
        QCOMPARE(firstColumn(csv.out), (QStringList{"label", "PPA-J1", "PPA-J2", "PPB-J1", "PPB-J2"}));
    }

    // Labels given twice are a retest: status lists it, the summary keeps the earlier out of the
    // counts, json says which is superseded; the text heads each report with its label.
    void retestsInEveryOutput()
    {
        const QString job = labelledJob("retest.kvjob");
        // QJsonObject and QJsonArray hand out copies, so the changed report has to be put back
        // into the array and the array into the top object before writing. Report 2 goes from
        // PP1-J02 to PP1-J01, which gives PP1-J01 two reports and leaves PP1-J02 with none.
        QJsonObject top = QJsonDocument::fromJson(readWhole(job)).object();
        QJsonArray reports = top["reports"].toArray();
        QJsonObject second = reports[1].toObject();
        second["label"] = "PP1-J01";
        reports[1] = second;
        top["reports"] = reports;
        QVERIFY(writeWhole(job, QJsonDocument(top).toJson()));

        // Both reports come from a.txt and share the time 10:00, so time cannot tell them apart.
        // The one later in the file is expected to stand, and №1 is superseded.
        const Run status = cli({"job", "status", job});
        QVERIFY2(status.out.contains("retested: 1\n  PP1-J01: a.txt №1 (2026-03-14 10:00, superseded), "
                                     "a.txt №2 (2026-03-14 10:00)\n"),
                 status.out);
        // PP1-J02 joins PP1-J06 here because its only report now carries the other label.
        QVERIFY2(status.out.contains("not tested: 2\n  PP1-J02\n  PP1-J06\n"), status.out);

        const Run json = cli({"json", "--job", job});
        QCOMPARE(json.status, 0);
        const QJsonObject out = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(out["standard"].toInt(), 1);
        QCOMPARE(out["job"].toObject()["notTested"].toArray().size(), 2);
        const QJsonArray entries = out["files"].toArray()[0].toObject()["entries"].toArray();
        QCOMPARE(entries[0].toObject()["label"].toString(), QString("PP1-J01"));
        QCOMPARE(entries[0].toObject()["superseded"].toBool(), true);
        QCOMPARE(entries[1].toObject()["superseded"].toBool(), false);
        QCOMPARE(entries[1].toObject()["tested"].toString(), QString("2026-03-14T10:00:00"));

        const Run summary = cli({"summary", "--job", job});
        QVERIFY2(summary.out.contains("superseded by a retest"), summary.out);
        // Five reports less the superseded one make the 4 cables counted.
        QVERIFY2(summary.out.contains("4 cables:") && summary.out.contains("1 superseded by a retest"),
                 summary.out);

        const Run text = cli({"text", "--job", job});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.startsWith("PP1-J01  2026-03-14 10:00  superseded by a retest\na.txt №1\n"),
                 text.out);
        // b.kvb №1 is the job's fourth report, hence PP1-J04, with the time of its own file. It
        // has no retest, so the heading ends after the time.
        QVERIFY2(text.out.contains("\nPP1-J04  2026-03-14 11:00\nb.kvb №1\n"), text.out);
    }

    // The strict rule judges a job's reports as it judges files.
    void strictRuleOnAJob()
    {
        const QString job = labelledJob("strict.kvjob");
        // --strict may stand beside --job, whereas --standard beside --job is a usage error (see
        // usageErrors_data).
        const Run json = cli({"json", "--strict", "--job", job});
        QCOMPARE(json.status, 0);
        QCOMPARE(QJsonDocument::fromJson(json.out).object()["rule"].toString(), QString("strict"));
    }

    // The certificate of a job: its details and the labels not tested on the summary, each cable page
    // named by its label and test time.
    void certificateOfAJob()
    {
        const QString job = labelledJob("certificate.kvjob");
        const QString pdf = at("certificate.pdf");
        QCOMPARE(cli({"pdf", "--certificate", "-o", pdf, "--job", job}).status, 0);
        const QStringList pages = pdfPages(pdf);
        // The summary page and one page for each of the five reports; PP1-J06 has no page. The
        // test stops here on another count, so the indexes up to pages[5] below are within the
        // list.
        QCOMPARE(pages.size(), 6);
        // Patterns rather than plain text, because the number of spaces between a name and its
        // value depends on how the page is laid out; " +" accepts one or more.
        const auto has = [](const QString& page, const QString& pattern) {
            return page.contains(QRegularExpression(pattern));
        };
        QVERIFY2(has(pages[0], "Customer: +ACME\n") && has(pages[0], "Operator: +Ivan Petrov\n"),
                 qPrintable(pages[0]));
        QVERIFY2(has(pages[0], "\nPP1-J06 +not tested\n") && pages[0].contains("1 label not tested"),
                 qPrintable(pages[0]));
        QVERIFY2(has(pages[1], "\nPP1-J01\n+Tested: +2026-03-14 10:00\n"), qPrintable(pages[1]));
        QVERIFY2(has(pages[5], "\nPP1-J05\n+Tested: +2026-03-14 11:00\n"), qPrintable(pages[5]));
    }

    // A report file changed behind the job's back is said; its labels stay with their reports.
    void aFileChangedBehindTheJob()
    {
        const QString d = at("d.txt");
        QVERIFY(writeWhole(
            d, QByteArray::fromStdString(textOf({sampleRecord(1), sampleRecord(2), sampleRecord(3)}))));
        const QString job = at("changed.kvjob");
        QCOMPARE(cli({"job", "new", "-o", job, d}).status, 0);
        QCOMPARE(cli({"job", "labels", job, "--sequence", "J[1-3]"}).status, 0);
        // Exit status 0 before the change shows that the 1 further down comes from the change
        // alone.
        QCOMPARE(cli({"job", "status", job}).status, 0);
        // A report more, in front of the others.
        QVERIFY(writeWhole(d, QByteArray::fromStdString(textOf(
                                  {sampleRecord(9), sampleRecord(1), sampleRecord(2), sampleRecord(3)}))));
        const Run status = cli({"job", "status", job});
        QCOMPARE(status.status, 1);
        QVERIFY2(status.out.contains("files changed since the job last saw them: 1\n  d.txt\n"), status.out);
        const Run csv = cli({"summary", "--csv", "--job", job});
        QCOMPARE(csv.status, 0);
        QVERIFY2(csv.err.contains("d.txt: changed since the job last saw it"), csv.err);
        // The new report in front moves the old ones from №1-3 to №2-4, yet J1 to J3 stay with
        // them: labels follow the reports and not their positions. The newcomer has no label,
        // hence the "" after the header. A changed file is only a warning to summary, which still
        // exits with 0.
        QCOMPARE(firstColumn(csv.out), (QStringList{"label", "", "J1", "J2", "J3"}));
        QVERIFY(QFile::remove(d));
        const Run missing = cli({"job", "status", job});
        QCOMPARE(missing.status, 1);
        QVERIFY2(missing.out.contains("files missing: 1\n  d.txt (cannot open:"), missing.out);
        // The place named is the one the job file recorded when it last saw the report. J1 still
        // reads №1, although the report stood at №2 before the file was removed, because status
        // and summary did not bring the job up to date.
        QVERIFY2(missing.out.contains("labelled reports not found: 3\n  J1 (last seen in d.txt №1)\n"),
                 missing.out);
    }

    // Status 2 means the command line itself is wrong, 1 that a well-formed command failed. The
    // rows expecting 2 name jobs such as x.kvjob that do not exist, so they also check that the
    // arguments are judged before a job file is opened.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("job alone") << QStringList{"job"} << 2;
        QTest::newRow("job what") << QStringList{"job", "show", "x.kvjob"} << 2;
        QTest::newRow("new without -o") << QStringList{"job", "new", "a.txt"} << 2;
        QTest::newRow("new without files") << QStringList{"job", "new", "-o", "n.kvjob"} << 2;
        QTest::newRow("a calibration that is no date")
            << QStringList{"job", "new", "-o", "n.kvjob", "--calibrated", "31.01.2026", "a.txt"} << 2;
        QTest::newRow("labels without a plan") << QStringList{"job", "labels", "x.kvjob"} << 2;
        QTest::newRow("labels with both plans")
            << QStringList{"job", "labels", "x.kvjob", "--list", "l.txt", "--sequence", "J[1-2]"} << 2;
        QTest::newRow("a sequence without range")
            << QStringList{"job", "labels", "x.kvjob", "--sequence", "J01"} << 2;
        QTest::newRow("a broken range")
            << QStringList{"job", "labels", "x.kvjob", "--sequence", "J[01-]"} << 2;
        // Both ends of a range have to be of one kind: two numbers, two capitals or two small
        // letters. This row and the next mix them.
        QTest::newRow("a range of a letter and a number")
            << QStringList{"job", "labels", "x.kvjob", "--sequence", "PP[A-9]"} << 2;
        QTest::newRow("a range of lower and upper case")
            << QStringList{"job", "labels", "x.kvjob", "--sequence", "PP[a-C]-J[01-02]"} << 2;
        QTest::newRow("a letter range left open")
            << QStringList{"job", "labels", "x.kvjob", "--sequence", "PP[A-C"} << 2;
        // 26 capitals × 26 small letters × 148 numbers (0 to 147) make 100,048 labels, refused as
        // a usage error before the job is looked for.
        QTest::newRow("too many labels")
            << QStringList{"job", "labels", "x.kvjob", "--sequence", "[A-Z][a-z][0-147]"} << 2;
        QTest::newRow("a standard of no name")
            << QStringList{"job", "new", "-o", "n.kvjob", "--standard", "cat7", "a.txt"} << 2;
        QTest::newRow("status of two jobs") << QStringList{"job", "status", "x.kvjob", "y.kvjob"} << 2;
        QTest::newRow("--job with files") << QStringList{"summary", "--job", "x.kvjob", "a.txt"} << 2;
        QTest::newRow("--job with a standard")
            << QStringList{"text", "--job", "x.kvjob", "--standard", "2"} << 2;
        QTest::newRow("--report of a job")
            << QStringList{"pdf", "--certificate", "--report", "1", "-o", "o.pdf", "--job", "x.kvjob"} << 2;
        QTest::newRow("--job where none is taken")
            << QStringList{"convert", "--to", "text", "-o", "o", "--job", "x"} << 2;
        QTest::newRow("details where none are taken")
            << QStringList{"text", "--customer", "ACME", "a.txt"} << 2;
        // Nothing is wrong with these arguments, only the file is absent, hence 1 and not 2.
        QTest::newRow("a job that is not there") << QStringList{"job", "status", "none.kvjob"} << 1;
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        // The rows use relative names, so the working directory moves to the test's folder. That
        // holds for the whole process and stays in force for later tests, which build full paths
        // through at().
        QDir::setCurrent(dir.path());
        const Run r = cli(args);
        QCOMPARE(r.status, status);
        QVERIFY(!r.err.isEmpty());
        // The message goes to the error stream alone, so a script that reads the output gets no
        // stray text.
        QVERIFY(r.out.isEmpty());
    }

    // A new job never writes over a file; a crafted job is a clear error and changes no report file.
    void writesNothingItShouldNot()
    {
        QVERIFY(writeWhole(at("taken.kvjob"), "mine"));
        const Run over = cli({"job", "new", "-o", at("taken.kvjob"), at("a.txt")});
        QCOMPARE(over.status, 1);
        QCOMPARE(readWhole(at("taken.kvjob")), QByteArray("mine"));
        // One unreadable report file among good ones stops the whole job: no job file is left
        // behind with only a.txt in it.
        const Run unread = cli({"job", "new", "-o", at("new.kvjob"), at("a.txt"), at("missing.txt")});
        QCOMPARE(unread.status, 1);
        QVERIFY(!QFile::exists(at("new.kvjob")));

        const QByteArray a = readWhole(at("a.txt"));
        QVERIFY(writeWhole(at("crafted.kvjob"),
                           "{\"format\": \"kabview-job\", \"version\": 1, \"files\": "
                           "[{\"path\": \"a.txt\"}], \"plannedLabels\": [\"\\u001b[31m\"]}"));
        // One command that would write the job and one that only reads it, so both ways in meet
        // the same check.
        for (const QStringList& args :
             {QStringList{"job", "labels", at("crafted.kvjob"), "--sequence", "J[1-3]"},
              QStringList{"summary", "--job", at("crafted.kvjob")}}) {
            const Run r = cli(args);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("is not a job file") && r.err.contains("control character"), r.err);
        }
        QCOMPARE(readWhole(at("a.txt")), a);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file included below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCliJob)
#include "tst_clijob.moc"
