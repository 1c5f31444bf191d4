// The cable verdicts on the window, under the offscreen platform: failing reports red in the tree
// with their tooltips, the file's counts, both following the standard and the pair count; the
// Summary page with its counts, sorting, filter, search, Enter and double click; and the CSV export read back
// by Python's csv module.

#include "gui/MainWindow.h"
#include "gui/exports/CertificateExport.h"
#include "gui/pages/SummaryTableModel.h"
#include "gui/tree/ReportTree.h"
#include "tests/support/CsvReader.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ReportSamples.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// №1 matches every standard. №2 has wires 1 and 2 crossed. №3 could not be read. №4's NEXT fails
// cat 5e on every pair and passes cat 3. №5's NEXT fails cat 5e on BI3 and BI4 only, so a 2-pair
// cable matches.
QByteArray cablesFile()
{
    const MeasurementRecord good = sampleRecord(1);
    return QByteArray::fromStdString(textOf(std::vector<MeasurementRecord>{good, withCrossedPair(good)})) +
           fixture::brokenReport() +
           QByteArray::fromStdString(textOf(
               std::vector<MeasurementRecord>{withFlatNext(good, 0xF, -40), withFlatNext(good, 0xC, -40)}));
}

bool isRed(TreeItem node)
{
    return node->foreground(0).color() == QColor(Qt::red);
}

} // namespace

class TestSummaryWindow : public QObject
{
    Q_OBJECT

    WindowFixture window;
    QString cables;

    ReportTree* tree() const { return window.tree(); }
    TreeItem report(int index) const { return fileNode(*tree(), 0)->childNode(index); }
    QTableView* table() const { return findNamed<QTableView>(window.get(), "summaryTable"); }
    QString counts() const { return findNamed<QLabel>(window.get(), "summaryCounts")->text(); }

    void open(const QStringList& paths) { QVERIFY(window.open(paths)); }

    void showSummary()
    {
        auto* pages = findNamed<QTabWidget>(window.get(), "pageTabs");
        pages->setCurrentWidget(findNamed(window.get(), "tabSummary"));
    }

    // The table's column as shown, row after row.
    QStringList column(SummaryColumn c) const
    {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, int(c)).data().toString();
        return texts;
    }

private slots:
    void init()
    {
        QVERIFY(window.start());
        cables = window.write("cables.txt", cablesFile());
    }
    void cleanup() { QCOMPARE(window.finish(), 0); } // the window took every record with it

    void failingReportsMarkedInTheTree()
    {
        open({cables});
        const QList<bool> cat5e4Pairs = {false, true, false, true, true};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(isRed(report(i)), cat5e4Pairs[i]);
        // Every cable's tooltip explains its verdict: the faults of its wire map, and for NEXT and
        // attenuation the checks the weakest pair passed and the worst margin.
        QCOMPARE(report(1)->toolTip(0),
                 QStringLiteral(
                     "Cable NOT matched standard TIA/EIA-568-A cat 5e\n"
                     "Wire map: reversed pair 1-2\n"
                     "NEXT: 52 of 52 checks within 1–100 MHz passed, worst margin 2.7 dB at 2 MHz\n"
                     "Attenuation: 52 of 52 checks within 1–100 MHz passed, worst margin 1.2 dB at 2 MHz"));
        QCOMPARE(
            report(3)->toolTip(0),
            QStringLiteral(
                "Cable NOT matched standard TIA/EIA-568-A cat 5e\n"
                "NEXT: NOT matched, 25 of 52 checks within 1–100 MHz passed, worst margin -22.3 dB at 2 MHz\n"
                "Attenuation: 52 of 52 checks within 1–100 MHz passed, worst margin 1.2 dB at 2 MHz"));
        QCOMPARE(report(0)->toolTip(0),
                 QStringLiteral(
                     "Cable matched standard TIA/EIA-568-A cat 5e\n"
                     "NEXT: 52 of 52 checks within 1–100 MHz passed, worst margin 2.7 dB at 2 MHz\n"
                     "Attenuation: 52 of 52 checks within 1–100 MHz passed, worst margin 1.2 dB at 2 MHz"));
        QVERIFY(report(2)->toolTip(0).isEmpty());
        // The file's own words come first: it holds an error entry.
        QCOMPARE(fileNode(*tree(), 0)->toolTip(0),
                 QStringLiteral("error entries: 1\n5 reports\n4 cables: 1 matched, 3 NOT matched, 1 error"));
        // The marks leave the images alone.
        QCOMPARE(report(1)->imageIndex(), IMAGE_PLAIN);
        // The data text says the same of the crossed pair.
        tree()->setSelectedNode(report(1));
        QCOMPARE(dataLines(window.get()).value(9),
                 QStringLiteral("Cable NOT matched standard TIA/EIA-568-A cat 5e"));

        // Another standard or pair count shows at once, the language too.
        trigger(window.get(), "actionStandard2");
        QCOMPARE(isRed(report(3)), false);
        QCOMPARE(isRed(report(4)), false);
        QCOMPARE(fileNode(*tree(), 0)->toolTip(0),
                 QStringLiteral("error entries: 1\n5 reports\n4 cables: 3 matched, 1 NOT matched, 1 error"));
        trigger(window.get(), "actionStandard0");
        trigger(window.get(), "actionTwoPairs");
        QCOMPARE(isRed(report(3)), true);
        QCOMPARE(isRed(report(4)), false);
        trigger(window.get(), "actionRussian");
        QCOMPARE(report(1)->toolTip(0),
                 QString::fromUtf8("Кабель НЕ соответствует стандарту TIA/EIA-568-A cat 5e\n"
                                   "Карта проводов: перевёрнутая пара 1-2\n"
                                   "Перекрестные помехи: пройдено 52 из 52 проверок в диапазоне 1–100 МГц, "
                                   "наихудший запас 4.7 дБ на 2 МГц\n"
                                   "Затухание: пройдено 52 из 52 проверок в диапазоне 1–100 МГц, наихудший "
                                   "запас 2.2 дБ на 2 МГц"));
        QCOMPARE(fileNode(*tree(), 0)->toolTip(0),
                 QString::fromUtf8(
                     "записей с ошибкой: 1\n5 отчетов\n4 кабеля: 2 соответствуют, 2 НЕ соответствуют, "
                     "1 ошибка"));
    }

    void summaryPage()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* model = qobject_cast<SummaryTableModel*>(table()->model());
        QVERIFY(model);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        open({cables});
        QCOMPARE(table()->model()->rowCount(), 0); // made only while its page is shown
        showSummary();
        QCOMPARE(findNamed<QTabWidget>(window.get(), "pageTabs")->tabText(6), QStringLiteral("Summary"));
        QCOMPARE(counts(), QStringLiteral("4 cables: 1 matched, 3 NOT matched, 1 error"));
        QCOMPARE(column(SummaryColumn::Number), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(column(SummaryColumn::Verdict),
                 QStringList({"matched", "NOT matched", "error", "NOT matched", "NOT matched"}));
        QCOMPARE(column(SummaryColumn::NextMargin), QStringList({"2.7 dB at 2 MHz", "2.7 dB at 2 MHz", "",
                                                                 "-22.3 dB at 2 MHz", "-22.3 dB at 2 MHz"}));
        QCOMPARE(column(SummaryColumn::NextChecks),
                 QStringList({"52 of 52", "52 of 52", "", "25 of 52", "25 of 52"}));
        QCOMPARE(column(SummaryColumn::WireMap),
                 QStringList({"correct", "reversed pair 1-2", "", "correct", "correct"}));
        QCOMPARE(table()->model()->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QVERIFY(!table()->model()->index(0, 0).data(Qt::ForegroundRole).isValid());

        // Sorting by a column: the worst NEXT first, equal margins in file order, the error row last.
        table()->horizontalHeader()->setSortIndicator(int(SummaryColumn::NextMargin), Qt::AscendingOrder);
        QCOMPARE(column(SummaryColumn::Number), QStringList({"4", "5", "1", "2", "3"}));
        table()->sortByColumn(int(SummaryColumn::Verdict), Qt::DescendingOrder);
        QCOMPARE(column(SummaryColumn::Number).first(), QStringLiteral("1"));

        // The filter keeps the cables that did not match.
        findNamed<QCheckBox>(window.get(), "summaryNotMatchedOnly")->setChecked(true);
        table()->sortByColumn(int(SummaryColumn::Number), Qt::AscendingOrder);
        QCOMPARE(column(SummaryColumn::Number), QStringList({"2", "4", "5"}));

        // A double click shows the row's report on the Data page; the summary then summarises that one.
        const QModelIndex fourth = table()->model()->index(1, 0);
        // As the mouse sends it: a click, then the second press that makes it a double click.
        const QPoint at = table()->visualRect(fourth).center();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(selectedNode(*tree()), report(3));
        QCOMPARE(findNamed<QTabWidget>(window.get(), "pageTabs")->currentWidget(),
                 findNamed(window.get(), "tabData"));
        showSummary();
        QCOMPARE(column(SummaryColumn::Number), QStringList({"4"}));
        QCOMPARE(counts(), QStringLiteral("1 cable: 0 matched, 1 NOT matched, 0 errors"));

        // A change of standard shows at once; so does the language.
        trigger(window.get(), "actionStandard2");
        QCOMPARE(column(SummaryColumn::Number), QStringList()); // matched now, filtered out
        trigger(window.get(), "actionRussian");
        QCOMPARE(counts(), QString::fromUtf8("1 кабель: 1 соответствует, 0 НЕ соответствуют, 0 ошибок"));
        QCOMPARE(table()->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Файл"));
        QCOMPARE(findNamed<QCheckBox>(window.get(), "summaryNotMatchedOnly")->text(),
                 QString::fromUtf8("Только несоответствующие"));

        // Nothing selected: nothing summarised.
        tree()->setSelectedNode({});
        QCOMPARE(model->allRowCount(), 0u);
        QVERIFY(counts().isEmpty());
    }

    // Enter on a row (or a double click, above) shows its report on the Data page, whatever the
    // order and filter of the rows.
    void enterShowsTheRowsReport_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("sortColumn"); // -1: the file's order
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("report"); // index in the file
        QTest::newRow("the file's order") << "" << -1 << 2 << 2;
        QTest::newRow("sorted by NEXT") << "" << int(SummaryColumn::NextMargin) << 0 << 3;
        QTest::newRow("found by number") << "5" << -1 << 0 << 4;
    }
    void enterShowsTheRowsReport()
    {
        QFETCH(QString, search);
        QFETCH(int, sortColumn);
        QFETCH(int, row);
        QFETCH(int, report);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        open({cables});
        showSummary();
        findNamed<QLineEdit>(window.get(), "summarySearch")->setText(search);
        table()->sortByColumn(sortColumn, Qt::AscendingOrder);
        table()->setFocus();
        table()->setCurrentIndex(table()->model()->index(row, 0));
        QTest::keyClick(table(), Qt::Key_Return);
        QCOMPARE(selectedNode(*tree()), this->report(report));
        QCOMPARE(findNamed<QTabWidget>(window.get(), "pageTabs")->currentWidget(),
                 findNamed(window.get(), "tabData"));
    }

    // The search box keeps the rows whose file, number or device holds what was typed, any case.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("nothing") << "" << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("a number") << "3" << QStringList{"3"}; // the error entry: no device
        QTest::newRow("a device") << "04217" << QStringList{"1", "2", "4", "5"};
        QTest::newRow("the file, any case") << " CABLES " << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("no such thing") << "xyz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        open({cables});
        showSummary();
        QTest::keyClicks(findNamed<QLineEdit>(window.get(), "summarySearch"), typed);
        QCOMPARE(column(SummaryColumn::Number), numbers);
    }

    // A sort by a column of texts or of numbers keeps rows of equal keys in the file's order, whatever
    // the sort before it; a row without a value comes last going up and first going down.
    void sortKeepsEqualRowsInFileOrder_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("device, up") << int(SummaryColumn::Device) << true
                                    << QStringList{"3", "1", "2", "4", "5"};
        QTest::newRow("device, down")
            << int(SummaryColumn::Device) << false << QStringList{"1", "2", "4", "5", "3"};
        QTest::newRow("length, up") << int(SummaryColumn::LongestLength) << true
                                    << QStringList{"1", "2", "4", "5", "3"};
        QTest::newRow("length, down")
            << int(SummaryColumn::LongestLength) << false << QStringList{"3", "1", "2", "4", "5"};
    }
    void sortKeepsEqualRowsInFileOrder()
    {
        QFETCH(int, sortColumn);
        QFETCH(bool, up);
        QFETCH(QStringList, numbers);
        open({cables});
        showSummary();
        table()->sortByColumn(int(SummaryColumn::NextMargin), Qt::AscendingOrder);
        table()->sortByColumn(sortColumn, up ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCOMPARE(column(SummaryColumn::Number), numbers);
    }

    // A table of many reports shows its rows at once and judges, sorts and searches them a slice at a
    // time: a search, a sort and the filter asked for one after another while the passes run give the
    // rows they give one by one, the current row staying on its report, and the counts follow.
    void largeTableInSlices()
    {
        constexpr int REPORTS = 6000;
        std::vector<MeasurementRecord> records;
        for (int i = 0; i < REPORTS; ++i)
            records.push_back(i % 7 == 0 ? withCrossedPair(sampleRecord(i % 10)) : sampleRecord(i % 10));
        const QString many = window.write("many.kvb", QByteArray::fromStdString(binaryOf(records)));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        open({many});
        showSummary();
        auto* model = qobject_cast<SummaryTableModel*>(table()->model());
        QCOMPARE(model->rowCount(), REPORTS); // listed before they are judged
        table()->setCurrentIndex(model->index(5, 0));
        table()->sortByColumn(int(SummaryColumn::LongestLength), Qt::DescendingOrder);
        QTRY_VERIFY(!model->isBusy());
        QCOMPARE(table()->currentIndex().siblingAtColumn(int(SummaryColumn::Number)).data().toString(), "6");
        QCOMPARE(counts(), QStringLiteral("6000 cables: 5142 matched, 858 NOT matched, 0 errors"));

        QTest::keyClicks(findNamed<QLineEdit>(window.get(), "summarySearch"), "3");
        table()->sortByColumn(int(SummaryColumn::Number), Qt::DescendingOrder);
        findNamed<QCheckBox>(window.get(), "summaryNotMatchedOnly")->setChecked(true);
        QTest::keyClicks(findNamed<QLineEdit>(window.get(), "summarySearch"), "1");
        QTRY_VERIFY(!model->isBusy());
        // Not matched (every seventh), "31" in the number: largest number first.
        QStringList numbers;
        for (int number = REPORTS; number >= 1; --number)
            if ((number - 1) % 7 == 0 && QString::number(number).contains("31"))
                numbers << QString::number(number);
        QCOMPARE(column(SummaryColumn::Number), numbers);
    }

    // The verdict comes right after the number, in sight in a window of 800 x 600.
    void verdictInSight()
    {
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        open({cables});
        showSummary();
        QHeaderView* header = table()->horizontalHeader();
        QCOMPARE(header->visualIndex(int(SummaryColumn::Verdict)),
                 header->visualIndex(int(SummaryColumn::Number)) + 1);
        const int right = header->sectionViewportPosition(int(SummaryColumn::Verdict)) +
                          header->sectionSize(int(SummaryColumn::Verdict));
        QVERIFY2(right <= table()->viewport()->width(),
                 qPrintable(QString("%1 > %2").arg(right).arg(table()->viewport()->width())));
    }

    // F8 and Shift+F8 go to the next and the previous failing report (not matched, or an error): in
    // the tree, and in the summary's rows as they are sorted while the summary is shown.
    void nextFailing_data()
    {
        QTest::addColumn<bool>("inSummary");
        QTest::addColumn<QString>("keys");        // n: F8, p: Shift+F8
        QTest::addColumn<QStringList>("numbers"); // the report shown after each key
        QTest::addColumn<bool>("nothingMore");    // the status bar says none is left
        QTest::newRow("tree, forward") << false << "nnnnn" << QStringList{"2", "3", "4", "5", "5"} << true;
        QTest::newRow("tree, back from the end")
            << false << "nnnnpppp" << QStringList{"2", "3", "4", "5", "4", "3", "2", "2"} << true;
        QTest::newRow("tree, back from the file") << false << "p" << QStringList{"file"} << true;
        QTest::newRow("summary, forward") << true << "nnnnn" << QStringList{"2", "3", "4", "5", "5"} << true;
        QTest::newRow("summary, back") << true << "p" << QStringList{"5"} << false;
    }
    void nextFailing()
    {
        QFETCH(bool, inSummary);
        QFETCH(QString, keys);
        QFETCH(QStringList, numbers);
        QFETCH(bool, nothingMore);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        open({cables});
        if (inSummary)
            showSummary();
        auto* status = findNamed<QStatusBar>(window.get(), "statusBar");
        status->clearMessage();
        QStringList shown;
        for (const QChar key : keys) {
            QTest::keyClick(window.get(), Qt::Key_F8, key == 'p' ? Qt::ShiftModifier : Qt::NoModifier);
            if (inSummary)
                shown
                    << table()->currentIndex().siblingAtColumn(int(SummaryColumn::Number)).data().toString();
            else if (const TreeItem node = selectedNode(*tree()); node->isFileNode())
                shown << "file";
            else
                shown << QString::number(node->parentNode()->indexOfChild(node) + 1);
        }
        QCOMPARE(shown, numbers);
        QCOMPARE(!status->currentMessage().isEmpty(), nothingMore);
    }

    void exportWritesEveryOpenFile()
    {
        const QString odd = window.write("a \"b\", c.txt", fixture::textReport("000007"));
        open({cables, odd});
        window.dialogs.saveAnswer = {window.filePath("summary"), 1};
        trigger(window.get(), "actionExportSummary");
        QCOMPARE(window.dialogs.saveTitle, QStringLiteral("Export summary"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        const QList<QStringList> rows = readCsv(window.filePath("summary.csv"));
        QCOMPARE(rows.size(), 1 + 5 + 1);
        QCOMPARE(rows[0],
                 QStringList({"file", "number", "device", "wire map", "shortest length m", "longest length m",
                              "NEXT worst margin dB", "NEXT worst margin MHz", "attenuation worst margin dB",
                              "attenuation worst margin MHz", "verdict", "NEXT checks passed",
                              "attenuation checks passed", "wire map faults", "strict verdict", "rule",
                              "remarks"}));
        QCOMPARE(rows[2], QStringList({"cables.txt", "2", "042171", "not correct", "27.5", "30.5", "2.7", "2",
                                       "1.2", "2", "not matched", "52/52", "52/52", "reversed pair 1-2",
                                       "not matched", "tester", ""}));
        QCOMPARE(rows[3], QStringList({"cables.txt", "3", "", "", "", "", "", "", "", "", "error", "", "", "",
                                       "error", "tester", ""}));
        QCOMPARE(rows[6].mid(0, 4), QStringList({"a \"b\", c.txt", "1", "000007", "not measured"}));
        QCOMPARE(rows[6].value(10), QStringLiteral("not matched"));
        QCOMPARE(rows[6].value(13), QStringLiteral("not measured"));

        // Any other choice keeps the name; the menu item speaks the language.
        trigger(window.get(), "actionRussian");
        QCOMPARE(caption(findNamed<QAction>(window.get(), "actionExportSummary")),
                 QString::fromUtf8("Экспорт сводки…"));
        window.dialogs.saveAnswer = {window.filePath("plain"), 2};
        trigger(window.get(), "actionExportSummary");
        QCOMPARE(readCsv(window.filePath("plain")).size(), 7);
    }

    void failedExportKeepsTheOldFile()
    {
        open({cables});
        QTemporaryDir out;
        const QString old = out.filePath("old.csv");
        QVERIFY(writeWhole(old, "old content"));

        // Declining to replace writes nothing.
        window.dialogs.saveAnswer = {old, 1};
        window.dialogs.questionAnswer = false;
        trigger(window.get(), "actionExportSummary");
        QCOMPARE(window.dialogs.questions, 1);
        QCOMPARE(readWhole(old), QByteArray("old content"));

        // A disk that fills up half way: the error box, and the old file as it was.
        window.dialogs.questionAnswer = true;
        {
            const FileSizeLimit full(64);
            QVERIFY(full.isSet());
            trigger(window.get(), "actionExportSummary");
        }
        QCOMPARE(window.dialogs.criticals.size(), 1);
        QCOMPARE(window.dialogs.criticals[0].title, QStringLiteral("Error"));
        QCOMPARE(window.dialogs.criticals[0].text, "Can not save file\n" + old + ": File too large");
        QCOMPARE(readWhole(old), QByteArray("old content"));
        QCOMPARE(namesIn(out.path()), QStringList({"old.csv"})); // no temporary file left behind
    }

    // An export never writes over a file it is made from, named through a link: the error box names
    // both, nothing is asked or written.
    void exportsNeverOverTheirInputs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("summary, a symbolic link") << "actionExportSummary" << false;
        QTest::newRow("certificate, a hard link") << "actionExportCertificate" << true;
    }

    void exportsNeverOverTheirInputs()
    {
        QFETCH(QString, action);
        QFETCH(bool, hardLink);
        open({cables});
        QVERIFY(waitForFiles(window.get()));
        tree()->setSelectedNode(fileNode(*tree(), 0));
        const QString link = window.filePath("link.txt");
        QVERIFY(hardLink
                    ? ::link(QFile::encodeName(cables).constData(), QFile::encodeName(link).constData()) == 0
                    : QFile::link(cables, link));
        const QByteArray before = readWhole(cables);
        window.dialogs.saveAnswer = {link, 2}; // the name kept as typed
        window.dialogs.questionAnswer = true;
        window.dialogs.onExec = [](QDialog&) { return int(QDialog::Accepted); };
        auto* exporter = window->findChild<CertificateExport*>(QStringLiteral("certificateExport"));
        trigger(window.get(), action);
        QTRY_VERIFY_WITH_TIMEOUT(!exporter->isExporting(), 60000);
        QCOMPARE(window.dialogs.criticals.size(), 1);
        QVERIFY2(window.dialogs.criticals[0].text.startsWith("Can not save file\n" + link +
                                                             " is one of the files it would be made from ("),
                 qPrintable(window.dialogs.criticals[0].text));
        QCOMPARE(window.dialogs.questions, 0);
        QCOMPARE(readWhole(cables), before);
    }

    void exportCertificate()
    {
        open({cables});
        QVERIFY(waitForFiles(window.get()));
        tree()->setSelectedNode(fileNode(*tree(), 0));
        window.dialogs.saveAnswer = {window.filePath("job"), 1};
        window.dialogs.onExec = [](QDialog&) { return int(QDialog::Accepted); }; // the selected file
        auto* exporter = window->findChild<CertificateExport*>(QStringLiteral("certificateExport"));
        QVERIFY(exporter);
        trigger(window.get(), "actionExportCertificate");
        QTRY_VERIFY_WITH_TIMEOUT(!exporter->isExporting(), 60000);
        QCOMPARE(window.dialogs.executed, QStringList{"kv::CertificateDialog"});
        QCOMPARE(window.dialogs.saveTitle, QStringLiteral("Export certificate"));
        QCOMPARE(window.dialogs.saveOffered, QStringLiteral("cables.pdf"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        // The summary page, then a page for each of the four cables; the error entry has none.
        const QString pdf = window.filePath("job.pdf");
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QStringList pages =
            QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 5);
        QVERIFY2(pages[0].contains(QStringLiteral("4 cables: 1 matched, 3 NOT matched, 1 error")),
                 qPrintable(pages[0]));
        QVERIFY(pages[4].contains(QStringLiteral("Page 5 of 5")));

        // A disk that fills up half way: the error box, and the old file as it was.
        QTemporaryDir out;
        const QString old = out.filePath("old.pdf");
        QVERIFY(writeWhole(old, "old content"));
        window.dialogs.saveAnswer = {old, 1};
        {
            const FileSizeLimit full(64);
            QVERIFY(full.isSet());
            trigger(window.get(), "actionExportCertificate");
            QTRY_VERIFY_WITH_TIMEOUT(!exporter->isExporting(), 60000);
        }
        QCOMPARE(window.dialogs.criticals.size(), 1);
        QCOMPARE(window.dialogs.criticals[0].text, "Can not save file\n" + old + ": File too large");
        QCOMPARE(readWhole(old), QByteArray("old content"));
        QCOMPARE(namesIn(out.path()), QStringList({"old.pdf"}));
    }
};

QTEST_MAIN(TestSummaryWindow)
#include "tst_summary.moc"
