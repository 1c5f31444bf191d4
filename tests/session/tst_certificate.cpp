// What a certificate holds, as data, without a PDF: a job's files read from disk with its labels,
// retests and planned labels not tested, a file changed or missing since the job saw it, files
// without a job, the failing cables alone and a contractor named for the certificate.

#include "files/ReportFile.h"
#include "files/ReportFingerprints.h"
#include "job/JobLoading.h"
#include "session/CertificateSources.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ReportSamples.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// a.txt: two good cables, one with crossed wires, then a report broken off.
QByteArray aBytes()
{
    return QByteArray::fromStdString(
               textOf({sampleRecord(1), sampleRecord(2), withCrossedPair(sampleRecord(3))})) +
           fixture::brokenReport();
}

// b.txt: two good cables; changed, a third in front of them.
QByteArray bBytes(bool changed)
{
    std::vector<MeasurementRecord> records{sampleRecord(4), sampleRecord(5)};
    if (changed)
        records.insert(records.begin(), sampleRecord(6));
    return QByteArray::fromStdString(textOf(records));
}

// The measurement keys of the reports of the file at `path`, in order.
std::vector<std::string> keysOf(const QString& path)
{
    const Result<ReportScan> scan = loadReportFile(path.toStdString(), Evaluation{});
    std::vector<std::string> keys;
    if (scan)
        for (const LabelledFile::Report& report : labelledFile("", scan.value().entries, "").reports)
            keys.push_back(report.key);
    return keys;
}

// A row as the test names it: "J01 a.txt №1 matched", "superseded" after a retest's earlier report,
// "J04 not tested" for a planned label no report carries.
QString rowText(const SummaryRow& row)
{
    if (row.notTested)
        return QString::fromStdString(row.jobLabel.label + " not tested");
    QStringList words;
    if (!row.jobLabel.label.empty())
        words << QString::fromStdString(row.jobLabel.label);
    words << QString::fromStdString(row.fileText) << QString::fromStdString(row.reportText)
          << QString::fromLatin1(verdictWord(row.verdict));
    if (row.jobLabel.superseded)
        words << QStringLiteral("superseded");
    return words.join(QLatin1Char(' '));
}

QString sha256Of(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readWhole(path), QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestCertificateContents : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The job over a.txt and b.txt as they are now, contractor "Kabelbau Nord", planning `plan` and
    // labelling as `labelled` says ("J01 b1 10:00": J01 on b.txt's first report, tested 10:00).
    Job jobOf(const QStringList& plan, const QStringList& labelled)
    {
        Job job;
        job.details.customer = "ACME";
        job.details.contractor = "Kabelbau Nord";
        for (const char* name : {"a.txt", "b.txt"})
            job.files.push_back({name, fileStampOf(dir.filePath(name).toStdString()).value(), {}});
        for (const QString& label : plan)
            job.plannedLabels.push_back(label.toStdString());
        for (const QString& labelling : labelled) {
            const QStringList words = labelling.split(QLatin1Char(' '));
            const QString file = words[1].left(1) + QStringLiteral(".txt");
            const std::uint32_t number = words[1].mid(1).toUInt();
            job.reports.push_back({words[0].toStdString(),
                                   "2026-03-14T" + words[2].toStdString() + ":00",
                                   keysOf(dir.filePath(file)).at(number - 1),
                                   file.toStdString(),
                                   number,
                                   {}});
        }
        return job;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeWhole(dir.filePath("a.txt"), aBytes()));
        QVERIFY(writeWhole(dir.filePath("b.txt"), bBytes(false)));
    }

    // Each job's reports, labels, retests, files and counts, as worked out here from its files.
    void contentsOfAJob_data()
    {
        QTest::addColumn<QString>("change");       // "", "b changed", "b missing", "no job"
        QTest::addColumn<QStringList>("plan");     // the job's planned labels
        QTest::addColumn<QStringList>("labelled"); // "J01 a1 10:00"
        QTest::addColumn<bool>("onlyFailing");
        QTest::addColumn<QString>("contractorAsked"); // null: none asked for
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>(
            "counts"); // cables, matched, not matched, errors, superseded, not tested
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("contractor");

        const QStringList aRows{"a.txt №2 matched", "a.txt №3 not matched", "a.txt №4 - ERROR error"};
        const QStringList bothFiles{"a.txt", "b.txt"};
        const QString nord = QStringLiteral("Kabelbau Nord");
        QTest::newRow("labels") << "" << QStringList{"J01", "J02"}
                                << QStringList{"J01 a1 10:00", "J02 b2 10:10"} << false << QString()
                                << QStringList{"J01 a.txt №1 matched"} + aRows +
                                       QStringList{"b.txt №1 matched", "J02 b.txt №2 matched"}
                                << QList<int>{5, 4, 1, 1, 0, 0} << bothFiles << nord;
        QTest::newRow("a retest, the later one counting")
            << "" << QStringList{"J01"} << QStringList{"J01 b1 11:00", "J01 a1 10:00"} << false << QString()
            << QStringList{"J01 a.txt №1 matched superseded"} + aRows +
                   QStringList{"J01 b.txt №1 matched", "b.txt №2 matched"}
            << QList<int>{4, 3, 1, 1, 1, 0} << bothFiles << nord;
        QTest::newRow("planned labels not tested, after the reports")
            << "" << QStringList{"J01", "J02", "J03", "J04"} << QStringList{"J02 a1 10:00"} << false
            << QString()
            << QStringList{"J02 a.txt №1 matched"} + aRows +
                   QStringList{"b.txt №1 matched", "b.txt №2 matched", "J01 not tested", "J03 not tested",
                               "J04 not tested"}
            << QList<int>{5, 4, 1, 1, 0, 3} << bothFiles << nord;
        QTest::newRow("a file changed since the job saw it: the label follows its report")
            << "b changed" << QStringList{"J05"} << QStringList{"J05 b1 10:00"} << false << QString()
            << QStringList{"a.txt №1 matched"} + aRows +
                   QStringList{"b.txt №1 matched", "J05 b.txt №2 matched", "b.txt №3 matched"}
            << QList<int>{6, 5, 1, 1, 0, 0} << bothFiles << nord;
        QTest::newRow("a file missing: its labels not tested")
            << "b missing" << QStringList{"J01", "J04"} << QStringList{"J01 a1 10:00", "J04 b1 10:00"}
            << false << QString()
            << QStringList{"J01 a.txt №1 matched"} + aRows + QStringList{"J04 not tested"}
            << QList<int>{3, 2, 1, 1, 0, 1} << QStringList{"a.txt"} << nord;
        QTest::newRow("no job: no label, no contractor")
            << "no job" << QStringList{} << QStringList{} << false << QString()
            << QStringList{"a.txt №1 matched"} + aRows + QStringList{"b.txt №1 matched", "b.txt №2 matched"}
            << QList<int>{5, 4, 1, 1, 0, 0} << bothFiles << "";
        QTest::newRow("failing cables only, a contractor named")
            << "" << QStringList{"J03", "J09"} << QStringList{"J03 a3 10:00"} << true << "Volt & Co"
            << QStringList{"J03 a.txt №3 not matched", "J09 not tested"} << QList<int>{1, 0, 1, 0, 0, 1}
            << bothFiles << "Volt & Co";
        QTest::newRow("a contractor named empty: none")
            << "" << QStringList{} << QStringList{} << true << "" << QStringList{"a.txt №3 not matched"}
            << QList<int>{1, 0, 1, 0, 0, 0} << bothFiles << "";
    }
    void contentsOfAJob()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, plan);
        QFETCH(QStringList, labelled);
        QFETCH(bool, onlyFailing);
        QFETCH(QString, contractorAsked);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, files);
        QFETCH(QString, contractor);

        CertificateSources sources;
        CertificateRequest request;
        if (change == "no job") {
            for (const char* name : {"a.txt", "b.txt"}) {
                Result<FingerprintedFile> read =
                    fingerprintFile(dir.filePath(name).toStdString(), Evaluation{});
                QVERIFY(read.ok());
                sources.addReadFile(name, read.value().entries, read.value().fingerprints);
            }
        } else {
            const std::string jobPath = dir.filePath("site.kvjob").toStdString();
            QVERIFY(writeJobFile(jobPath, jobOf(plan, labelled)).ok());
            if (change == "b changed")
                QVERIFY(writeWhole(dir.filePath("b.txt"), bBytes(true)));
            if (change == "b missing")
                QVERIFY(QFile::remove(dir.filePath("b.txt")));
            const Result<LoadedJob> job = loadJob(jobPath);
            QVERIFY(job.ok());
            sources = certificateSourcesOf(job.value());
            request = certificateRequestOf(job.value());
        }
        request.onlyFailing = onlyFailing;
        if (!contractorAsked.isNull())
            request.contractor = contractorAsked.toStdString();
        const CertificateContents contents =
            certificateContents(request, std::move(sources.files), std::move(sources.reports));

        QStringList shownRows;
        for (const SummaryRow& row : contents.summaryRows())
            shownRows << rowText(row);
        QCOMPARE(shownRows, rows);
        const SummaryCounts& c = contents.counts;
        QCOMPARE((QList<int>{c.cables, c.matched, c.notMatched, c.errors, c.superseded, c.notTested}),
                 counts);
        QCOMPARE(contents.passed, false);
        QStringList fileNames;
        for (const CertificateFile& file : contents.files) {
            fileNames << QString::fromStdString(file.name);
            QCOMPARE(QString::fromStdString(file.sha256.hex), sha256Of(dir.filePath(fileNames.last())));
        }
        QCOMPARE(fileNames, files);
        QCOMPARE(QString::fromStdString(contents.contractor), contractor);
        QCOMPARE(contents.job.has_value(), change != "no job");
        // Each good report's fingerprint in 16 digits, its record judged; an error entry has neither.
        static const QRegularExpression sixteenDigits(QStringLiteral("^[0-9a-f]{16}$"));
        for (const CertificateReport& report : contents.reports) {
            QCOMPARE(report.record.has_value(), report.row.verdict != ReportVerdict::Error);
            QVERIFY(sixteenDigits.match(QString::fromStdString(report.fingerprint.hex)).hasMatch() ==
                    report.record.has_value());
        }
    }

    // Every cable matched and every report read: the certificate passes; a superseded failing report
    // does not make it fail, as the counts leave it out.
    void passesWhenEveryCableCountingMatched()
    {
        QVERIFY(writeWhole(dir.filePath("b.txt"), QByteArray::fromStdString(textOf(
                                                      {withCrossedPair(sampleRecord(4)), sampleRecord(5)}))));
        QVERIFY(writeWhole(dir.filePath("a.txt"), QByteArray::fromStdString(textOf({sampleRecord(1)}))));
        const std::string jobPath = dir.filePath("pass.kvjob").toStdString();
        QVERIFY(writeJobFile(jobPath, jobOf({"J01"}, {"J01 b1 10:00", "J01 a1 11:00"})).ok());
        const Result<LoadedJob> job = loadJob(jobPath);
        QVERIFY(job.ok());
        CertificateSources sources = certificateSourcesOf(job.value());
        const CertificateContents contents = certificateContents(
            certificateRequestOf(job.value()), std::move(sources.files), std::move(sources.reports));
        QCOMPARE(contents.counts.superseded, 1);
        QVERIFY(contents.passed);
        // No cable at all never passes.
        QVERIFY(!certificateContents({}, {}, {}).passed);
    }
};

QTEST_APPLESS_MAIN(TestCertificateContents)
#include "tst_certificate.moc"
