// The job open over the document, without a window: its edits and their undo, retests, the planned
// labels not tested, and a job saved and opened again over the same files.

#include "document/Document.h"
#include "document/DocumentEdit.h"
#include "files/ReportFile.h"
#include "job/JobFile.h"
#include "session/JobSession.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

QStringList listOf(const std::vector<std::string>& labels)
{
    QStringList list;
    for (const std::string& label : labels)
        list << QString::fromStdString(label);
    return list;
}

// Two report files on disk, a.txt of three reports and b.txt of two, open in a document with a job
// started over them.
struct OpenFiles
{
    QTemporaryDir folder;
    Document document;
    JobSession job{document};

    OpenFiles()
    {
        write("a.txt", {1, 2, 3});
        write("b.txt", {4, 5});
        open();
        job.startEmpty(Evaluation{})->redo();
    }

    std::string path(const char* name) const { return (folder.path() + "/" + name).toStdString(); }

    void write(const char* name, const std::vector<int>& seeds)
    {
        std::vector<MeasurementRecord> records;
        for (const int seed : seeds)
            records.push_back(sampleRecord(seed));
        QVERIFY(writeWhole(QString::fromStdString(path(name)), QByteArray::fromStdString(textOf(records))));
    }

    // The files read afresh, as Open does.
    void open()
    {
        document.clear();
        for (const char* name : {"a.txt", "b.txt"}) {
            DocumentFile& file = document.addFile(path(name));
            document.setLoaded(file, std::move(loadReportFile(path(name), Evaluation{}).value()),
                               Evaluation{});
        }
    }

    DocumentNode report(std::size_t file, std::size_t entry) const { return {&document.file(file), entry}; }

    // Each report's label as the job shows it, "-" for none and "~" before one a retest supersedes,
    // file after file.
    QStringList labels() const
    {
        const JobLabelOf labelOf = job.labels();
        QStringList out;
        for (std::size_t f = 0; f < document.fileCount(); ++f)
            for (std::size_t r = 0; r < document.file(f).entryCount(); ++r) {
                const ReportLabel label = labelOf(report(f, r));
                out << (label.label.empty()
                            ? QStringLiteral("-")
                            : QString::fromStdString((label.superseded ? "~" : "") + label.label));
            }
        return out;
    }

    // Gives the report at (`file`, `entry`) `label` and, unless empty, the test time `tested`, as a job
    // edit that is done; the edit, to undo.
    std::unique_ptr<DocumentEdit> label(std::size_t file, std::size_t entry, const std::string& label,
                                        const std::string& tested = {})
    {
        auto edit = job.edit(makeDetailsChange(document, DocumentEdit::Kind::Label,
                                               {{report(file, entry), {label, tested}}}, label));
        edit->redo();
        return edit;
    }
};

} // namespace

class TestJobSession : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(RecordPool::recordsAlive(), std::int64_t(0)); }

    void anEditUndoneBackToTheSavedJobLeavesNothingToSave()
    {
        OpenFiles files;
        QVERIFY(files.job.save(files.path("site.kvjob")));
        QVERIFY(!files.job.hasUnsavedChanges());

        auto first = files.label(0, 1, "J01");
        auto second = files.label(1, 0, "J02", "2026-03-14T10:22:05");
        QCOMPARE(files.labels(), (QStringList{"-", "J01", "-", "J02", "-"}));
        const ReportLabel tested = files.job.labels()(files.report(1, 0));
        QCOMPARE(tested.tested, std::string("2026-03-14T10:22:05"));
        QVERIFY(tested.testTimeSet);
        QVERIFY(files.job.hasUnsavedChanges());

        second->undo();
        first->undo();
        QCOMPARE(files.labels(), (QStringList{"-", "-", "-", "-", "-"}));
        QVERIFY(!files.job.hasUnsavedChanges());
        // A report without a time of its own takes its file's.
        QCOMPARE(files.job.labels()(files.report(1, 0)).tested, fileTestTime(files.document.file(1)));
        second->redo();
        QVERIFY(files.job.hasUnsavedChanges());
        second->undo();
    }

    void theOneTestedLastCounts_data()
    {
        QTest::addColumn<QStringList>("times"); // for a.txt №1, №3 and b.txt №2, all labelled "J01"
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("later time counts")
            << QStringList{"2026-03-14T10:00:00", "2026-03-14T09:00:00", "2026-03-14T08:00:00"}
            << QStringList{"J01", "-", "~J01", "-", "~J01"};
        QTest::newRow("same time: further on counts")
            << QStringList{"2026-03-14T10:00:00", "2026-03-14T10:00:00", "2026-03-14T10:00:00"}
            << QStringList{"~J01", "-", "~J01", "-", "J01"};
        // a.txt №3 takes its file's time: when the test wrote it, later than the first, earlier than the
        // last.
        QTest::newRow("no time of its own: its file's")
            << QStringList{"2000-01-02T00:00:00", "", "2999-01-01T00:00:00"}
            << QStringList{"~J01", "-", "~J01", "-", "J01"};
        QTest::newRow("its file's time is later")
            << QStringList{"2000-01-02T00:00:00", "", "2000-01-03T00:00:00"}
            << QStringList{"~J01", "-", "J01", "-", "~J01"};
    }
    void theOneTestedLastCounts()
    {
        QFETCH(QStringList, times);
        QFETCH(QStringList, labels);
        OpenFiles files;
        const std::vector<std::pair<std::size_t, std::size_t>> places{{0, 0}, {0, 2}, {1, 1}};
        std::vector<std::unique_ptr<DocumentEdit>> edits;
        for (std::size_t i = 0; i < places.size(); ++i)
            edits.push_back(
                files.label(places[i].first, places[i].second, "J01", times[int(i)].toStdString()));
        QCOMPARE(files.labels(), labels);
    }

    void planLabelsGivesTheUnlabelledReportsAndUndoTakesThemBack()
    {
        OpenFiles files;
        auto own = files.label(0, 1, "X");
        std::size_t added = 0, given = 0;
        auto plan = files.job.plan({"J01", "J02", "J03", "J04", "J05"}, std::nullopt, added, given);
        QVERIFY(plan);
        plan->redo();
        QCOMPARE(added, 5u);
        QCOMPARE(given, 4u);
        QCOMPARE(files.labels(), (QStringList{"J01", "X", "J02", "J03", "J04"}));
        QCOMPARE(listOf(files.job.notTestedLabels()), QStringList{"J05"});

        // The selected reports take the labels still free, whatever label they had.
        auto again = files.job.plan({}, std::vector<DocumentNode>{files.report(0, 1)}, added, given);
        QVERIFY(again);
        again->redo();
        QCOMPARE(files.labels(), (QStringList{"J01", "J05", "J02", "J03", "J04"}));
        QVERIFY(files.job.notTestedLabels().empty());
        again->undo();

        plan->undo();
        QCOMPARE(files.labels(), (QStringList{"-", "X", "-", "-", "-"}));
        QVERIFY(files.job.job().plannedLabels.empty());
        QVERIFY(!files.job.plan({}, std::nullopt, added, given)); // nothing to plan: no edit
    }

    void newJobSetsTheJobAsideUntilUndone()
    {
        OpenFiles files;
        auto labelled = files.label(0, 0, "J01");
        JobDetails details;
        details.site = "Building 7";
        files.job.setDetails(details);

        auto fresh = files.job.startEmpty(Evaluation{&standardAt(3), false});
        fresh->redo();
        QCOMPARE(files.labels(), (QStringList{"-", "-", "-", "-", "-"}));
        QCOMPARE(files.job.job().standard, 3);
        QVERIFY(files.job.job().details.site.empty());
        QVERIFY(!files.job.hasUnsavedChanges());

        fresh->undo();
        QCOMPARE(files.labels(), (QStringList{"J01", "-", "-", "-", "-"}));
        QCOMPARE(files.job.job().details.site, std::string("Building 7"));
        QCOMPARE(files.job.job().standard, 0);
        QVERIFY(files.job.hasUnsavedChanges());
    }

    void aSavedJobLabelsTheSameReportsWhenOpenedAgain()
    {
        OpenFiles files;
        std::size_t added = 0, given = 0;
        auto plan = files.job.plan({"J01", "J02", "J03"}, std::nullopt, added, given);
        plan->redo();
        auto retest = files.label(1, 1, "J01", "2030-01-01T00:00:00");
        const QStringList labelled = files.labels();
        QCOMPARE(labelled, (QStringList{"~J01", "J02", "J03", "-", "J01"}));
        QVERIFY(files.job.save(files.path("site.kvjob")));
        QVERIFY(!files.job.hasUnsavedChanges());

        retest.reset();
        plan.reset();
        files.job.close();
        files.open();
        Result<Job> job = readJobFile(files.path("site.kvjob"));
        QVERIFY(job);
        const std::vector<std::string> paths =
            files.job.start(std::move(job).value(), files.path("site.kvjob"));
        QCOMPARE(paths.size(), 2u);
        QVERIFY(files.job.applyLabels().empty()); // no file changed behind the job's back
        QCOMPARE(files.labels(), labelled);
        QCOMPARE(files.job.labels()(files.report(1, 1)).tested, std::string("2030-01-01T00:00:00"));
        QVERIFY(files.job.notTestedLabels().empty());

        // A file changed since is said, its labels given all the same.
        files.write("b.txt", {4, 5, 6});
        files.open();
        QCOMPARE(files.job.applyLabels(), std::vector<std::string>{"b.txt"});
        QCOMPARE(files.labels(), (QStringList{"~J01", "J02", "J03", "-", "J01", "-"}));
    }
};

QTEST_GUILESS_MAIN(TestJobSession)
#include "tst_jobsession.moc"
