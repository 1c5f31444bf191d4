// A job in the window beside other writers, under the offscreen platform: its labels are matched in a
// worker whose Cancel loses none of them, Save job records the stamp of the report bytes the window read,
// a job kabview-cli changed while the window held it is replaced only when the user says so, and files
// a job names outside its folder are said.

#include "gui/MainWindow.h"
#include "gui/files/FileOpening.h"
#include "gui/job/JobCommands.h"
#include "job/JobFile.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"

#include <QtTest>

using namespace kv;
using namespace kv::test;

class TestJobWrites : public QObject
{
    Q_OBJECT

    WindowFixture window;
    QString jobPath;

    ProgramRun cli(const QStringList& args) const
    {
        return runProgram(QStringLiteral(KABVIEW_CLI), args, {QStringLiteral("TZ=UTC")});
    }

private slots:
    // A window over a job of three cables labelled J1 to J3 by kabview-cli.
    void init()
    {
        QVERIFY(window.start());
        const QString cables =
            window.write("cables.txt", fixture::textReport("101") + fixture::textReport("102") +
                                           fixture::textReport("103"));
        jobPath = window.filePath("site.kvjob");
        QCOMPARE(cli({"job", "new", "-o", jobPath, cables}).status, 0);
        QCOMPARE(cli({"job", "labels", jobPath, "--sequence", "J[1-3]"}).status, 0);
        window->openFiles({jobPath});
        QVERIFY(waitForFiles(window.get()));
    }
    void cleanup() { QCOMPARE(window.finish(), 0); }

    // A report appended to a file behind the window's back before Save job: the job records the file
    // as the window read it, so kabview-cli says the file changed since.
    void saveJobRecordsTheBytesRead()
    {
        const QByteArray read = readWhole(window.filePath("cables.txt"));
        window.write("cables.txt", read + fixture::textReport("104"));
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        const Result<Job> saved = readJobFile(jobPath.toStdString());
        QVERIFY(saved && saved.value().files.size() == 1 && saved.value().files[0].seen);
        QCOMPARE(saved.value().files[0].seen->size, std::uint64_t(read.size()));
        const ProgramRun status = cli({"job", "status", jobPath});
        QCOMPARE(status.status, 1);
        QVERIFY2(status.out.contains("files changed since the job last saw them: 1\n  cables.txt\n"),
                 status.out);
    }

    // Matching a job's labels cancelled as it starts: no report shows a label, and Save job keeps
    // every labelled report of the job as it was.
    void cancelledLabelsAreKept()
    {
        QByteArray copies;
        for (int i = 0; i < 10000; ++i)
            copies += fixture::textReport("101");
        const QString many = window.write("many.txt", copies);
        const QString job = window.filePath("many.kvjob");
        QCOMPARE(cli({"job", "new", "-o", job, many}).status, 0);
        QCOMPARE(cli({"job", "labels", job, "--sequence", "C[00001-10000]"}).status, 0);
        const std::vector<LabelledReport> labelled = readJobFile(job.toStdString()).value().reports;
        QCOMPARE(labelled.size(), std::size_t(10000));

        auto* commands = findNamed<JobCommands>(window.get(), QStringLiteral("jobCommands"));
        // Called right after the window's own slot has started the worker.
        connect(findNamed<FileOpening>(window.get(), QStringLiteral("fileOpening")),
                &FileOpening::loadFinished, commands, [commands] {
                    QVERIFY(commands->isApplyingLabels());
                    commands->cancelLabels();
                });
        window->openFiles({job});
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(fileNode(*window.tree(), 0)->childNode(0)->label(), QString("№1"));
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        std::vector<LabelledReport> saved = readJobFile(job.toStdString()).value().reports;
        QCOMPARE(saved, labelled);
    }

    // A job naming a file outside its folder says so as it opens, in the interface language.
    void filesOutsideTheJobsFolderAreSaid()
    {
        const QString elsewhere = window.write("elsewhere.txt", fixture::textReport("201"));
        QVERIFY(QDir(window.filePath(QString())).mkpath("sub"));
        const QString job = window.filePath("sub/other.kvjob");
        QCOMPARE(cli({"job", "new", "-o", job, elsewhere}).status, 0);
        window.dialogs.messages.clear();
        window->openFiles({job});
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(window.dialogs.messages.size(), 1);
        QVERIFY2(window.dialogs.messages.last().text.contains("outside its own folder:\n../elsewhere.txt\n"),
                 qPrintable(window.dialogs.messages.last().text));
        QCOMPARE(fileNode(*window.tree(), 0)->childCount(), 1);
    }

    // kabview-cli plans and gives labels while the window holds the job: Save job says so and asks;
    // No leaves kabview-cli's job as it wrote it, Yes replaces it with the window's.
    void aJobChangedOnDiskIsAskedAbout_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("kept") << false;
        QTest::newRow("replaced") << true;
    }

    void aJobChangedOnDiskIsAskedAbout()
    {
        QFETCH(bool, replace);
        QCOMPARE(cli({"job", "labels", jobPath, "--sequence", "K[1-2]"}).status, 0);
        const QByteArray written = readWhole(jobPath);
        window.dialogs.questionAnswer = replace;
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        QCOMPARE(window.dialogs.questions, 1);
        QVERIFY2(window.dialogs.messages.last().text.contains("site.kvjob"),
                 qPrintable(window.dialogs.messages.last().text));
        QVERIFY(window.dialogs.criticals.isEmpty());
        const std::vector<std::string> planned = readJobFile(jobPath.toStdString()).value().plannedLabels;
        if (replace) {
            QCOMPARE(planned, (std::vector<std::string>{"J1", "J2", "J3"}));
        } else {
            QCOMPARE(readWhole(jobPath), written);
            QCOMPARE(planned, (std::vector<std::string>{"J1", "J2", "J3", "K1", "K2"}));
        }
        // Saved once, the job is the window's own again: the next Save asks nothing.
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        QCOMPARE(window.dialogs.questions, replace ? 1 : 2);
    }
};

QTEST_MAIN(TestJobWrites)
#include "tst_jobwrites.moc"
