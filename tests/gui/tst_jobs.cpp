// Jobs in the window, under the offscreen platform: a job opened from its file, the command line or a
// drop gives the reports their labels and test times; the tree, the caption, the Data page, the
// Summary page and the exported summary show them as kabview-cli does; Save job writes them back with the
// keys it does not know; New job starts over the files open; the job's standard and pair count decide the
// verdicts; a changed report file and an unreadable job file are said; unsaved job edits are asked about.

#include "files/ReportFile.h"
#include "gui/MainWindow.h"
#include "gui/exports/CertificateExport.h"
#include "gui/pages/SummaryTableModel.h"
#include "gui/tree/TreeFilter.h"
#include "job/JobFile.h"
#include "job/JobLoading.h"
#include "tests/support/CsvReader.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"
#include "texts/DateText.h"
#include "texts/TextTables.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace kv;
using namespace kv::test;

namespace {

// Three good reports of devices 101, 102 and 103.
QByteArray threeCables()
{
    return fixture::textReport("101") + fixture::textReport("102") + fixture::textReport("103");
}

// The measurement keys of the reports of the file at `path`, in order.
std::vector<std::string> keysOf(const QString& path)
{
    Result<ReportScan> scan = loadReportFile(path.toStdString(), Evaluation{&standardAt(0), true});
    if (!scan)
        qFatal("cannot read fixture %s", qPrintable(path));
    std::vector<std::string> keys;
    for (const LabelledFile::Report& report : labelledFile("", scan.value().entries, "").reports)
        keys.push_back(report.key);
    return keys;
}

// A job over "cables.txt" (threeCables) with its customer, site, contractor, operator and tester serial: №1
// and №2 both labelled PP1-J01 (№2 tested later, a retest), №3 PP1-J03 with its test time; PP1-J02 and
// PP1-J04 planned and not tested; standard 3, 2 pairs; keys this version does not know at the top and
// in a report.
Job sampleJob(const QString& cables)
{
    const std::vector<std::string> keys = keysOf(cables);
    Job job;
    job.details.name = "Site B";
    job.details.customer = "Acme";
    job.details.site = "Hall 7";
    job.details.contractor = "Volt & Co";
    job.details.operatorName = "Ann Smith";
    job.details.testerSerial = "SN-4711";
    job.standard = 3;
    job.pairs4 = false;
    job.files.push_back({"cables.txt", std::nullopt, {}});
    job.plannedLabels = {"PP1-J01", "PP1-J02", "PP1-J03", "PP1-J04"};
    job.reports.push_back({"PP1-J01", "2026-03-14T10:00:00", keys[0], "cables.txt", 1, {}});
    job.reports.push_back({"PP1-J01", "2026-03-14T11:00:00", keys[1], "cables.txt", 2, {}});
    job.reports.push_back(
        {"PP1-J03", "2026-03-14T10:30:00", keys[2], "cables.txt", 3, {{"photo", "\"j03.jpg\""}}});
    job.unknown.push_back({"crew", "[\"Ann\",\"Bob\"]"});
    return job;
}

QTableView* summaryTable(const QObject* window)
{
    return findNamed<QTableView>(window, QStringLiteral("summaryTable"));
}

// The Summary page's rows as shown, each row's cells joined by "|" in the columns' visual order,
// hidden columns left out.
QStringList summaryRows(const QObject* window)
{
    QTableView* table = summaryTable(window);
    const QHeaderView* header = table->horizontalHeader();
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        QStringList cells;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!table->isColumnHidden(column))
                cells << table->model()->index(row, column).data().toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestJobWindow : public QObject
{
    Q_OBJECT

    WindowFixture window;
    QString cables;
    QString jobPath;

    // A window over the sample job, opened as `kabview JOB.kvjob` opens it.
    [[nodiscard]] bool openSampleJob()
    {
        if (!window.start())
            return false;
        cables = window.write("cables.txt", threeCables());
        jobPath = window.filePath("site.kvjob");
        if (!writeJobFile(jobPath.toStdString(), sampleJob(cables)))
            return false;
        window->openFiles({jobPath});
        return waitForFiles(window.get());
    }

    // Exports the certificate of all open files to `name` in the test's folder, the dialog shown to
    // `look` first; the file's path once the export is over.
    QString exportCertificate(const QString& name, const std::function<void(QDialog&)>& look = {})
    {
        window.dialogs.onExec = [look](QDialog& dialog) {
            if (look)
                look(dialog);
            findNamed<QAbstractButton>(&dialog, QStringLiteral("certificateAllFiles"))->setChecked(true);
            return int(QDialog::Accepted);
        };
        const QString pdf = window.filePath(name);
        window.dialogs.saveAnswer = {pdf, 1};
        trigger(window.get(), QStringLiteral("actionExportCertificate"));
        const auto* exporter =
            findNamed<CertificateExport>(window.get(), QStringLiteral("certificateExport"));
        return QTest::qWaitFor([exporter] { return !exporter->isExporting(); }, 60000) ? pdf : QString();
    }

    void showSummaryOf(const TreeItem& node)
    {
        window.tree()->setSelectedNode(node);
        findNamed<QTabWidget>(window.get(), QStringLiteral("pageTabs"))->setCurrentIndex(6);
    }

private slots:
    void init() { QVERIFY(openSampleJob()); }
    void cleanup() { QCOMPARE(window.finish(), 0); }

    // The tree, the caption and the Data page's first line name the label; reports without one are
    // listed as before.
    void labelsWhereReportsAreNamed()
    {
        const TreeItem file = fileNode(*window.tree(), 0);
        QCOMPARE(file->childNode(0)->label(), QString("PP1-J01  №1"));
        QCOMPARE(file->childNode(1)->label(), QString("PP1-J01  №2"));
        QCOMPARE(file->childNode(2)->label(), QString("PP1-J03  №3"));

        window.tree()->setSelectedNode(file->childNode(2));
        QVERIFY2(window->windowTitle().contains("PP1-J03  cables.txt"), qPrintable(window->windowTitle()));
        QCOMPARE(dataLines(window.get()).first(), QString("PP1-J03  2026-03-14 10:30"));

        // The earlier test of a retested label says so where it is shown.
        window.tree()->setSelectedNode(file->childNode(0));
        QCOMPARE(dataLines(window.get()).first(),
                 QString("PP1-J01  2026-03-14 10:00  superseded by a retest"));
    }

    // The label column comes first; the retest's earlier report is superseded and out of the counts;
    // the planned labels not tested follow as rows of their own; the search finds labels.
    void summaryOfAJob()
    {
        showSummaryOf(fileNode(*window.tree(), 0));
        const QStringList rows = summaryRows(window.get());
        QCOMPARE(rows.size(), 5);
        QVERIFY2(rows[0].startsWith("PP1-J01|cables.txt|1|"), qPrintable(rows[0]));
        QVERIFY2(rows[0].contains("superseded"), qPrintable(rows[0]));
        QVERIFY2(rows[1].startsWith("PP1-J01|cables.txt|2|"), qPrintable(rows[1]));
        QVERIFY2(!rows[1].contains("superseded"), qPrintable(rows[1]));
        QVERIFY2(rows[3].startsWith("PP1-J02|") && rows[3].contains("not tested"), qPrintable(rows[3]));
        QVERIFY2(rows[4].startsWith("PP1-J04|") && rows[4].contains("not tested"), qPrintable(rows[4]));
        const QString counts = findNamed<QLabel>(window.get(), QStringLiteral("summaryCounts"))->text();
        QVERIFY2(counts.startsWith("2 cables") && counts.contains("1 superseded") &&
                     counts.contains("2 labels not tested"),
                 qPrintable(counts));

        findNamed<QLineEdit>(window.get(), QStringLiteral("summarySearch"))->setText("j03");
        QCOMPARE(summaryRows(window.get()).size(), 1);

        // A report selected alone lists no planned labels.
        showSummaryOf(fileNode(*window.tree(), 0)->childNode(2));
        QCOMPARE(summaryRows(window.get()).size(), 1);
    }

    // Export summary with a job open writes what kabview-cli writes for the job: the labels in order
    // first, the earlier test of a retest superseded, the planned labels not tested as rows of their own.
    void summaryCsvOfAJob()
    {
        const QString csv = window.filePath("summary.csv");
        window.dialogs.saveAnswer = {csv, 1};
        trigger(window.get(), QStringLiteral("actionExportSummary"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        const ProgramRun cli =
            runProgram(QStringLiteral(KABVIEW_CLI), {"summary", "--csv", "--job", jobPath});
        QCOMPARE(cli.status, 0);
        QCOMPARE(readWhole(csv), cli.out);

        const QList<QStringList> rows = readCsv(csv);
        QCOMPARE(rows.size(), 6);
        QStringList labels;
        for (const QStringList& row : rows)
            labels << row.first();
        QCOMPARE(labels, (QStringList{"label", "PP1-J01", "PP1-J01", "PP1-J03", "PP1-J02", "PP1-J04"}));
        const qsizetype superseded = rows[0].indexOf("superseded");
        const qsizetype verdict = rows[0].indexOf("verdict");
        QCOMPARE(rows[1][superseded], QString("yes"));
        QCOMPARE(rows[2][superseded], QString("no"));
        QCOMPARE(rows[3][rows[0].indexOf("tested")], QString("2026-03-14T10:30:00"));
        QCOMPARE(rows[4][verdict], QString("not tested"));
    }

    // Export certificate with a job open: the job's contractor proposed, its details on the first page,
    // the retest and the planned labels not tested in the summary, each cable's page under its label
    // and test time.
    void certificateOfAJob()
    {
        QString proposedContractor;
        const QString pdf =
            exportCertificate(QStringLiteral("site.pdf"), [&proposedContractor](QDialog& dialog) {
                proposedContractor =
                    findNamed<QLineEdit>(&dialog, QStringLiteral("certificateContractor"))->text();
            });
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(proposedContractor, QStringLiteral("Volt & Co")); // the job's, not the last one named
        const QStringList pages = pdfPages(pdf);
        QVERIFY2(pages.size() >= 4, qPrintable(pages.join("\f")));
        for (const char* fact : {"Acme", "Hall 7", "Ann Smith", "SN-4711"})
            QVERIFY2(pages.first().contains(fact), fact);
        // Each label whole on its row, however many words the other cells hold.
        const QString summary = pages.mid(0, pages.size() - 3).join(QLatin1Char('\n'));
        for (const char* row : {"PP1-J01", "PP1-J03", "superseded", "PP1-J02", "PP1-J04", "not tested"})
            QVERIFY2(summary.contains(row), row);
        const QStringList cablePages = pages.mid(pages.size() - 3);
        const char* const headings[][2] = {{"PP1-J01", "2026-03-14 10:00"},
                                           {"PP1-J01", "2026-03-14 11:00"},
                                           {"PP1-J03", "2026-03-14 10:30"}};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(cablePages[i].contains(headings[i][0]) && cablePages[i].contains(headings[i][1]),
                     qPrintable(cablePages[i]));
    }

    // The same job exported from the window and by kabview-cli gives the same certificate, word for
    // word, the dates it was made aside: the contractor, the job's details, the labels, the retest,
    // the labels not tested, the fingerprints and the files' SHA-256.
    void certificateAsKabviewCliMakesIt()
    {
        const QDateTime began = QDateTime::currentDateTime();
        const QString fromWindow = exportCertificate(QStringLiteral("window.pdf"));
        QVERIFY(!fromWindow.isEmpty());
        const QString fromCli = window.filePath("cli.pdf");
        QCOMPARE(
            runProgram(QStringLiteral(KABVIEW_CLI), {"pdf", "--certificate", "-o", fromCli, "--job", jobPath})
                .status,
            0);
        const QDateTime ended = QDateTime::currentDateTime();
        const auto datesAside = [&](const QString& pdf) {
            QString text = pdfPages(pdf).join(QLatin1Char('\f'));
            for (QDateTime t = began.addSecs(-1); t <= ended.addSecs(1); t = t.addSecs(1))
                text.replace(shortDateTimeText(t, Language::English), QStringLiteral("(date)"));
            return text;
        };
        const QString text = datesAside(fromWindow);
        QVERIFY2(text.contains(QStringLiteral("Volt & Co")) && text.contains(QStringLiteral("(date)")),
                 qPrintable(text));
        QCOMPARE(text, datesAside(fromCli));
    }

    // The job's standard and pair count are chosen as it opens; choosing another is a job edit, which
    // the question at Exit names, and Cancel keeps the window open.
    void jobDecidesTheVerdicts()
    {
        QVERIFY(findNamed<QAction>(window.get(), QStringLiteral("actionStandard3"))->isChecked());
        QVERIFY(findNamed<QAction>(window.get(), QStringLiteral("actionTwoPairs"))->isChecked());
        trigger(window.get(), QStringLiteral("actionStandard1"));
        window.dialogs.answers = {2}; // Cancel
        QVERIFY(!window->close());
        QCOMPARE(window.dialogs.questions, 1);
        QVERIFY2(window.dialogs.messages.last().text.contains("site.kvjob"),
                 qPrintable(window.dialogs.messages.last().text));
        window.dialogs.answers = {0}; // Save
        QVERIFY(window->close());
        QCOMPARE(readJobFile(jobPath.toStdString()).value().standard, 1);
    }

    // Save job writes the labels and test times back, with the keys it does not know, and the file's
    // stamp; reading it again gives the same labels.
    void saveJobKeepsWhatItRead()
    {
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        const Result<Job> saved = readJobFile(jobPath.toStdString());
        QVERIFY(saved);
        const Job& job = saved.value();
        QCOMPARE(job.unknown, sampleJob(cables).unknown);
        QCOMPARE(job.files.size(), std::size_t(1));
        QCOMPARE(job.files[0].path, std::string("cables.txt"));
        QVERIFY(job.files[0].seen);
        QCOMPARE(job.reports.size(), std::size_t(3));
        QCOMPARE(job.reports[2].label, std::string("PP1-J03"));
        QCOMPARE(job.reports[2].tested, std::string("2026-03-14T10:30:00"));
        QCOMPARE(job.reports[2].unknown, (UnknownMembers{{"photo", "\"j03.jpg\""}}));
        QCOMPARE(job.plannedLabels, sampleJob(cables).plannedLabels);
        // Nothing unsaved is left: Exit asks nothing.
        QVERIFY(window->close());
        QCOMPARE(window.dialogs.questions, 0);
    }

    // A report file changed behind the job's back is named, and its reports keep the labels their
    // measurements find.
    void changedFileIsSaid()
    {
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        window.write("cables.txt", threeCables() + fixture::textReport("104"));
        window->openFiles({jobPath});
        QVERIFY(waitForFiles(window.get()));
        QTRY_VERIFY(!window.dialogs.messages.isEmpty());
        QVERIFY2(window.dialogs.messages.last().text.contains("cables.txt"),
                 qPrintable(window.dialogs.messages.last().text));
        const TreeItem file = fileNode(*window.tree(), 0);
        QCOMPARE(file->childCount(), 4);
        QCOMPARE(file->childNode(2)->label(), QString("PP1-J03  №3"));
        QCOMPARE(file->childNode(3)->label(), QString("№4"));
    }

    // A job file that is no job shows the error box and leaves the tree and the job as they were.
    void unreadableJobFile()
    {
        const QString bad = window.write("bad.kvjob", "{\"format\": \"something else\"}");
        window.dialogs.openAnswer = {bad};
        trigger(window.get(), QStringLiteral("actionOpenJob"));
        QCOMPARE(window.dialogs.criticals.size(), 1);
        QCOMPARE(fileNodeCount(*window.tree()), 1);
        QCOMPARE(fileNode(*window.tree(), 0)->childNode(0)->label(), QString("PP1-J01  №1"));
    }

    // A job file dropped on the window opens it; report files dropped leave the job.
    void droppedJob()
    {
        const QString other = window.write("other.txt", fixture::textReport("201"));
        QVERIFY(dropFiles(window.get(), {other}));
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(fileNode(*window.tree(), 0)->childNode(0)->label(), QString("№1"));
        QVERIFY(!findNamed<QAction>(window.get(), QStringLiteral("actionSaveJob"))->isEnabled());
        QVERIFY(dropFiles(window.get(), {jobPath}));
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(fileNode(*window.tree(), 0)->childNode(2)->label(), QString("PP1-J03  №3"));
        QVERIFY(findNamed<QAction>(window.get(), QStringLiteral("actionSaveJob"))->isEnabled());
    }

    // New job over the files open: no labels, and Save job asks where, adding the extension.
    void newJob()
    {
        trigger(window.get(), QStringLiteral("actionNewJob"));
        QCOMPARE(fileNode(*window.tree(), 0)->childNode(0)->label(), QString("№1"));
        window.dialogs.saveAnswer = {window.filePath("fresh"), 1};
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        const Result<Job> saved = readJobFile(window.filePath("fresh.kvjob").toStdString());
        QVERIFY(saved);
        QCOMPARE(saved.value().files.size(), std::size_t(1));
        QVERIFY(saved.value().reports.empty());
        QVERIFY(saved.value().plannedLabels.empty());
    }

    // Job details: a date that is none is refused with a word and the dialog stays; what it takes is
    // saved with the job, and the link type and rule chosen (each caption with its mnemonic) judge from
    // then on. A job written before link types keeps none unless one is chosen.
    void jobDetails_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("savedLink"); // -1: none
        QTest::addColumn<bool>("strict");
        QTest::addRow("kept as read") << QString() << QString() << -1 << false;
        QTest::addRow("channel, strict") << "channel"
                                         << "strict" << int(LinkType::Channel) << true;
        QTest::addRow("permanent link") << "permanent" << QString() << int(LinkType::Permanent) << false;
    }
    void jobDetails()
    {
        QFETCH(QString, link);
        QFETCH(QString, rule);
        QFETCH(int, savedLink);
        QFETCH(bool, strict);
        bool refused = false;
        QString linkCaption;
        window.dialogs.onExec = [&](QDialog& dialog) {
            findNamed<QLineEdit>(&dialog, QStringLiteral("jobCustomer"))->setText("Beta Corp");
            auto* linkBox = findNamed<QComboBox>(&dialog, QStringLiteral("jobLink"));
            auto* ruleBox = findNamed<QComboBox>(&dialog, QStringLiteral("jobRule"));
            for (QLabel* caption : dialog.findChildren<QLabel*>())
                if (caption->buddy() == linkBox)
                    linkCaption = caption->text();
            if (!link.isEmpty())
                linkBox->setCurrentText(loadText(
                    link == "channel" ? "STR_LINK_CHANNEL" : "STR_LINK_PERMANENT", Language::English));
            if (!rule.isEmpty())
                ruleBox->setCurrentText(loadText("STR_RULE_STRICT", Language::English));
            auto* calibrated = findNamed<QLineEdit>(&dialog, QStringLiteral("jobCalibrated"));
            calibrated->setText("2026-02-30");
            dialog.accept();
            refused = dialog.result() != QDialog::Accepted &&
                      !findNamed<QLabel>(&dialog, QStringLiteral("jobDetailsProblem"))->text().isEmpty();
            calibrated->setText("2026-01-31");
            dialog.accept();
            return dialog.result();
        };
        trigger(window.get(), QStringLiteral("actionJobDetails"));
        QVERIFY(refused);
        QVERIFY2(linkCaption.contains(QLatin1Char('&')), qPrintable(linkCaption));
        QCOMPARE(findNamed<QAction>(window.get(), QStringLiteral("actionStrictRule"))->isChecked(), strict);
        trigger(window.get(), QStringLiteral("actionSaveJob"));
        const Job saved = readJobFile(jobPath.toStdString()).value();
        QCOMPARE(saved.details.customer, std::string("Beta Corp"));
        QCOMPARE(saved.details.calibrated, std::string("2026-01-31"));
        QCOMPARE(saved.details.name, std::string("Site B"));
        QCOMPARE(saved.link ? int(*saved.link) : -1, savedLink);
        QVERIFY(saved.rule == (strict ? VerdictRule::Strict : VerdictRule::Tester));
    }

    // Plan labels over a new job: a sequence of numbers or letters goes to the reports without a label,
    // or to the selected report; a bad pattern is refused before the dialog closes; the plan is one
    // edit Undo takes back.
    void planLabels_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("in order") << "PP2-J[08-10]" << false
                                  << QStringList{"PP2-J08  №1", "PP2-J09  №2", "PP2-J10  №3"};
        QTest::addRow("fewer labels")
            << "PP2-J[1-2]" << false << QStringList{"PP2-J1  №1", "PP2-J2  №2", "№3"};
        QTest::addRow("to the selected") << "A[1-5]" << true << QStringList{"№1", "A1  №2", "№3"};
        QTest::addRow("no range") << "PP2-J08" << false << QStringList{"№1", "№2", "№3"};
        QTest::addRow("broken bracket") << "PP2-J[08-10" << false << QStringList{"№1", "№2", "№3"};
        QTest::addRow("letters, leftmost slowest")
            << "PP[A-B]-J[1-2]" << false << QStringList{"PPA-J1  №1", "PPA-J2  №2", "PPB-J1  №3"};
        QTest::addRow("a letter and a number") << "PP[A-9]" << false << QStringList{"№1", "№2", "№3"};
    }
    void planLabels()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, selected);
        QFETCH(QStringList, listed);
        trigger(window.get(), QStringLiteral("actionNewJob"));
        const TreeItem file = fileNode(*window.tree(), 0);
        window.tree()->setSelectedNode(file->childNode(1));
        QString problem;
        window.dialogs.onExec = [&](QDialog& dialog) {
            findNamed<QLineEdit>(&dialog, QStringLiteral("planPattern"))->setText(pattern);
            if (selected)
                findNamed<QRadioButton>(&dialog, QStringLiteral("planSelected"))->setChecked(true);
            dialog.accept();
            problem = findNamed<QLabel>(&dialog, QStringLiteral("planProblem"))->text();
            return dialog.result();
        };
        trigger(window.get(), QStringLiteral("actionPlanLabels"));
        const bool planned = listed.first() != "№1" || selected;
        QCOMPARE(problem.isEmpty(), planned);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(file->childNode(i)->label(), listed[i]);
        if (!planned)
            return;
        trigger(window.get(), QStringLiteral("actionUndo"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(file->childNode(i)->label(), QString("№%1").arg(i + 1));
    }

    // Job edits and Undo: Plan labels takes back the labels it planned, New job gives the job before
    // it back with its labels and plan, and undoing back to where the job was saved leaves nothing to
    // save; Redo does each again.
    void undoJobEdits_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("labels"); // the reports' labels once it is done
        QTest::addColumn<int>("notTested");      // the planned labels not tested then
        QTest::addColumn<bool>("unsaved");       // whether the job then has changes to save
        const QStringList sample{"PP1-J01  №1", "PP1-J01  №2", "PP1-J03  №3"};
        QTest::addRow("plan labels") << "actionPlanLabels" << sample << 4 << true;
        QTest::addRow("test time") << "actionTestTime" << sample << 2 << true;
        QTest::addRow("new job") << "actionNewJob" << QStringList{"№1", "№2", "№3"} << 0 << false;
    }
    void undoJobEdits()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, labels);
        QFETCH(int, notTested);
        QFETCH(bool, unsaved);
        const TreeItem file = fileNode(*window.tree(), 0);
        window.tree()->setSelectedNode(file->childNode(2));
        window.dialogs.onExec = [](QDialog& dialog) {
            if (auto* pattern = dialog.findChild<QLineEdit*>(QStringLiteral("planPattern")))
                pattern->setText("PP1-J[01-06]");
            if (auto* time = dialog.findChild<QDateTimeEdit*>(QStringLiteral("testTimeEdit")))
                time->setDateTime(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
            dialog.accept();
            return dialog.result();
        };
        const auto verify = [&](const QStringList& listed, int planned) {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(file->childNode(i)->label(), listed[i]);
            showSummaryOf(file);
            QCOMPARE(summaryRows(window.get()).filter("not tested").size(), planned);
        };
        trigger(window.get(), action);
        verify(labels, notTested);
        trigger(window.get(), QStringLiteral("actionUndo"));
        verify({"PP1-J01  №1", "PP1-J01  №2", "PP1-J03  №3"}, 2);
        trigger(window.get(), QStringLiteral("actionRedo"));
        verify(labels, notTested);

        window.dialogs.answers = {2}; // Cancel
        if (unsaved)
            QVERIFY(!window->close());
        trigger(window.get(), QStringLiteral("actionUndo"));
        QVERIFY(window->close());
        QCOMPARE(window.dialogs.questions, unsaved ? 1 : 0);
    }

    // F2 edits the selected report's label in place: Enter takes it as an edit Undo and Redo know,
    // Esc leaves it and the window; a label that cannot be one (too long, a direction control) is
    // refused; the job has unsaved changes after.
    void relabelInPlace()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const TreeItem report = fileNode(*window.tree(), 0)->childNode(2);
        window.tree()->setSelectedNode(report);
        const auto typeLabel = [this](const QString& text, Qt::Key end) {
            QTest::keyClick(window.tree(), Qt::Key_F2);
            QLineEdit* editor = nullptr;
            for (QLineEdit* line : window.tree()->viewport()->findChildren<QLineEdit*>())
                if (!line->isHidden())
                    editor = line;
            QVERIFY(editor);
            QCOMPARE(editor->text(), QString("PP1-J03"));
            editor->setText(text);
            QTest::keyClick(editor, end);
            // The editor is closed, and what it holds taken, once the key is over.
            QCoreApplication::processEvents();
        };
        typeLabel("PP1-J99", Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QCOMPARE(report->label(), QString("PP1-J03  №3"));
        typeLabel(QString(101, QLatin1Char('x')), Qt::Key_Return);
        QCOMPARE(window.dialogs.criticals.size(), 1);
        QCOMPARE(report->label(), QString("PP1-J03  №3"));
        // A direction control would make it read as another cable's label.
        typeLabel(QString("PP1-J\u202e10"), Qt::Key_Return);
        QCOMPARE(window.dialogs.criticals.size(), 2);
        QCOMPARE(report->label(), QString("PP1-J03  №3"));
        typeLabel("PP1-J99", Qt::Key_Return);
        QCOMPARE(report->label(), QString("PP1-J99  №3"));
        QVERIFY2(window->windowTitle().contains("PP1-J99"), qPrintable(window->windowTitle()));
        trigger(window.get(), QStringLiteral("actionUndo"));
        QCOMPARE(report->label(), QString("PP1-J03  №3"));
        trigger(window.get(), QStringLiteral("actionRedo"));
        QCOMPARE(report->label(), QString("PP1-J99  №3"));
        window.dialogs.answers = {1}; // Discard
        QVERIFY(window->close());
        QCOMPARE(window.dialogs.questions, 1);
    }

    // A test time set in the window decides the retest, until it is undone.
    void testTimeDecidesTheRetest()
    {
        const TreeItem first = fileNode(*window.tree(), 0)->childNode(0);
        window.tree()->setSelectedNode(first);
        window.dialogs.onExec = [](QDialog& dialog) {
            findNamed<QDateTimeEdit>(&dialog, QStringLiteral("testTimeEdit"))
                ->setDateTime(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
            dialog.accept();
            return dialog.result();
        };
        trigger(window.get(), QStringLiteral("actionTestTime"));
        QCOMPARE(dataLines(window.get()).first(), QString("PP1-J01  2026-03-14 12:00"));
        window.tree()->setSelectedNode(fileNode(*window.tree(), 0)->childNode(1));
        QVERIFY(dataLines(window.get()).first().endsWith("superseded by a retest"));
        trigger(window.get(), QStringLiteral("actionUndo"));
        window.tree()->setSelectedNode(first);
        QCOMPARE(dataLines(window.get()).first(),
                 QString("PP1-J01  2026-03-14 10:00  superseded by a retest"));
    }

    // Ctrl+F goes to the filter box; it keeps the reports whose label, number or device holds the
    // text; Esc clears it and the window stays.
    void filterTheTree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("listed");
        QTest::addRow("label") << "j03" << QList<int>{2};
        QTest::addRow("retested label") << "PP1-J01" << QList<int>{0, 1};
        QTest::addRow("number") << "№2" << QList<int>{1};
        QTest::addRow("device") << "102" << QList<int>{1};
        QTest::addRow("nothing") << "zzz" << QList<int>{};
    }
    void filterTheTree()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, listed);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* box = findNamed<QLineEdit>(window.get(), QStringLiteral("treeFilterBox"));
        QTest::keyClick(window.tree(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(box->hasFocus());
        box->setText(text);
        const auto* filter = findNamed<TreeFilter>(window.get(), QStringLiteral("treeFilter"));
        QTRY_VERIFY(!filter->isSearching());
        for (int row = 0; row < 3; ++row)
            QCOMPARE(filter->isListed(0, row), listed.contains(row));
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QCOMPARE(box->text(), QString());
        for (int row = 0; row < 3; ++row)
            QVERIFY(filter->isListed(0, row));
    }
};

QTEST_MAIN(TestJobWindow)
#include "tst_jobs.moc"
