// A job opened with its files as kabview-cli opens one, without a window: each file read into the
// session's document, what became of it, and the labels found again however the job names its files.

#include "files/ReportFile.h"
#include "job/JobFile.h"
#include "job/JobLoading.h"
#include "job/MeasurementKey.h"
#include "session/JobOpening.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

// The measurement key of the first report of the file at `path`.
std::string firstKey(const std::string& path)
{
    Result<ReportScan> scan = loadReportFile(path, Evaluation{});
    return scan && !scan.value().entries.empty() ? measurementKey(*scan.value().entries[0].record)
                                                 : std::string();
}

} // namespace

class TestJobOpening : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(RecordPool::recordsAlive(), std::int64_t(0)); }

    void theLabelsFindTheirReportsHoweverTheJobNamesItsFiles_data()
    {
        QTest::addColumn<QString>("naming"); // how the job names its files: "", "./" or the folder
        QTest::addColumn<QString>("change"); // what became of b.txt since the job saw it
        QTest::addColumn<QStringList>("labels");
        for (const char* naming : {"", "./", "absolute"}) {
            const auto row = [naming](const char* change) -> QTestData& {
                return QTest::addRow("%s %s", naming[0] ? naming : "relative", change) << naming << change;
            };
            // b.txt holds copies of a.txt's reports: A1, last seen in b.txt, stays there.
            row("none") << QStringList{"-", "A2", "A1", "-"};
            row("changed") << QStringList{"-", "A2", "A1", "-", "-"};
            row("missing") << QStringList{"A1", "A2"};
        }
    }

    void theLabelsFindTheirReportsHoweverTheJobNamesItsFiles()
    {
        QFETCH(QString, naming);
        QFETCH(QString, change);
        QFETCH(QStringList, labels);
        QTemporaryDir folder;
        const auto path = [&folder](const char* name) { return (folder.path() + "/" + name).toStdString(); };
        const auto write = [&path](const char* name, const std::vector<int>& seeds) {
            std::vector<MeasurementRecord> records;
            for (const int seed : seeds)
                records.push_back(sampleRecord(seed));
            return writeWhole(QString::fromStdString(path(name)), QByteArray::fromStdString(textOf(records)));
        };
        QVERIFY(write("a.txt", {1, 2}));
        QVERIFY(write("b.txt", {1, 2}));
        const std::string prefix =
            naming == "absolute" ? folder.path().toStdString() + "/" : naming.toStdString();
        Job job;
        for (const char* name : {"a.txt", "b.txt"})
            job.files.push_back({prefix + name, fileStampOf(path(name)).value(), {}});
        job.plannedLabels = {"A1", "A2", "A3"};
        Result<ReportScan> a = loadReportFile(path("a.txt"), Evaluation{});
        QVERIFY(a);
        job.reports = {{"A1", {}, firstKey(path("b.txt")), prefix + "b.txt", 1, {}},
                       {"A2", {}, measurementKey(*a.value().entries[1].record), prefix + "a.txt", 2, {}},
                       {"GONE", {}, std::string(64, '0'), prefix + "a.txt", 5, {}}};
        QVERIFY(writeJobFile(path("site.kvjob"), job));
        if (change == "changed")
            QVERIFY(write("b.txt", {1, 2, 3}));
        if (change == "missing")
            QVERIFY(QFile::remove(QString::fromStdString(path("b.txt"))));

        Session session;
        const Result<std::vector<JobFileRead>> opened = openJobWithFiles(session, path("site.kvjob"));
        QVERIFY(opened);
        const std::vector<JobFileRead>& files = opened.value();
        QCOMPARE(files.size(), 2u);
        QCOMPARE(files[1].named, prefix + "b.txt");
        QCOMPARE(files[1].path, naming == "absolute" ? prefix + "b.txt" : path("") + prefix + "b.txt");
        QCOMPARE(files[1].changed, change == "changed"); // said by the job's own name of the file
        QCOMPARE(files[1].unread.has_value(), change == "missing");
        QVERIFY(!files[0].changed && !files[0].unread);
        QCOMPARE(files[0].fingerprints.sha256, fileStampOf(path("a.txt")).value().sha256);

        QStringList shown;
        const JobLabelOf labelOf = session.job().labels();
        const Document& document = session.document();
        for (std::size_t f = 0; f < document.fileCount(); ++f)
            for (std::size_t r = 0; r < document.file(f).entryCount(); ++r) {
                const std::string label = labelOf({&document.file(f), r}).label;
                shown << (label.empty() ? QStringLiteral("-") : QString::fromStdString(label));
            }
        QCOMPARE(shown, labels);
        QCOMPARE(session.job().notTestedLabels(), std::vector<std::string>{"A3"});
        QCOMPARE(session.job().missing().size(), 1u);
        QCOMPARE(session.job().missing()[0].label, std::string("GONE"));
    }

    // A job file that cannot be read is the failure, and nothing is opened.
    void aJobThatCannotBeReadOpensNothing()
    {
        QTemporaryDir folder;
        Session session;
        QVERIFY(!openJobWithFiles(session, (folder.path() + "/none.kvjob").toStdString()));
        QVERIFY(!session.job().isOpen());
        QCOMPARE(session.document().fileCount(), 0u);
    }
};

QTEST_GUILESS_MAIN(TestJobOpening)
#include "tst_jobopening.moc"
