// Export certificate from the window: the question what to export and the name that follows it,
// the strict rule's menu item and its setting, and an export of 700 reports cancelled with Esc part
// way, which leaves no file while the window answers throughout.

#include "gui/MainWindow.h"
#include "gui/exports/CertificateDialog.h"
#include "gui/exports/CertificateExport.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "settings/SettingsFile.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// The pages of a PDF by pdfinfo; -1 when it is not one.
int pageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The reports of `seeds`, each different.
QByteArray distinctReports(std::initializer_list<int> seeds)
{
    std::vector<MeasurementRecord> records;
    for (const int seed : seeds)
        records.push_back(sampleRecord(seed));
    return QByteArray::fromStdString(textOf(records));
}

// What `kabview-cli fingerprint` prints for `path`: each report's fingerprint by its number ("№2").
QMap<QString, QString> cliFingerprints(const QString& path)
{
    QMap<QString, QString> prints;
    const QString out = programOutput(QStringLiteral(KABVIEW_CLI), {QStringLiteral("fingerprint"), path});
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        if (fields.size() == 3)
            prints.insert(fields[1], fields[2]);
    }
    return prints;
}

// `count` reports, every third with wires 1 and 2 crossed.
QByteArray reports(int count)
{
    std::vector<MeasurementRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(i % 3 == 2 ? withCrossedPair(sampleRecord(1)) : sampleRecord(1));
    return QByteArray::fromStdString(textOf(records));
}

} // namespace

class TestCertificateWindow : public QObject
{
    Q_OBJECT
    WindowFixture window;

    CertificateExport* exporter() const
    {
        return window->findChild<CertificateExport*>(QStringLiteral("certificateExport"));
    }

    // Answers the export question with the choice named `scope`, `onlyFailing`, in `language`.
    void answerWith(const QString& scope, bool onlyFailing, const QString& contractor = {}, int language = 0)
    {
        window.dialogs.onExec = [=](QDialog& dialog) {
            findNamed<QAbstractButton>(&dialog, scope)->setChecked(true);
            findNamed<QAbstractButton>(&dialog, QStringLiteral("certificateOnlyFailing"))
                ->setChecked(onlyFailing);
            findNamed<QLineEdit>(&dialog, QStringLiteral("certificateContractor"))->setText(contractor);
            findNamed<QComboBox>(&dialog, QStringLiteral("certificateLanguage"))->setCurrentIndex(language);
            return int(QDialog::Accepted);
        };
    }

    // Exports as the answer set up asks, to `name` in the test's folder; the file's path once the
    // export is over.
    QString exportTo(const QString& name)
    {
        const QString pdf = window.filePath(name);
        window.dialogs.saveAnswer = {pdf, 1};
        trigger(window.get(), "actionExportCertificate");
        return QTest::qWaitFor([this] { return !exporter()->isExporting(); }, 60000) ? pdf : QString();
    }

private slots:
    void init() { QVERIFY(window.start()); }
    void cleanup() { QCOMPARE(window.finish(), 0); }

    // What is exported follows the choice, and so does the name offered: the selected file, the
    // selected report, all open files, failing cables only.
    void exportsWhatIsChosen_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("onlyFailing");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("pages"); // the summary page and one per cable
        QTest::newRow("the selected file") << "certificateSelectedFile" << false << "a.pdf" << 4;
        QTest::newRow("the selected report") << "certificateSelectedReport" << false << "a №2.pdf" << 2;
        QTest::newRow("all open files") << "certificateAllFiles" << false << "certificate.pdf" << 6;
        QTest::newRow("all open files, failing only")
            << "certificateAllFiles" << true << "certificate failing.pdf" << 2;
        QTest::newRow("the selected file, failing only")
            << "certificateSelectedFile" << true << "a failing.pdf" << 2;
    }
    void exportsWhatIsChosen()
    {
        QFETCH(QString, scope);
        QFETCH(bool, onlyFailing);
        QFETCH(QString, offered);
        QFETCH(int, pages);
        QVERIFY(window.open({window.write("a.txt", reports(3)), window.write("b.txt", reports(2))}));
        window.tree()->setSelectedNode(fileNode(*window.tree(), 0)->childNode(1));
        answerWith(scope, onlyFailing, QStringLiteral("Kabelbau Nord"));
        const QString pdf = exportTo("out.pdf");
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(window.dialogs.saveOffered, offered);
        QCOMPARE(pageCount(pdf), pages);
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Kabelbau Nord")));
        QVERIFY(window.dialogs.criticals.isEmpty());
        QCOMPARE(window->findChild<QStatusBar*>(QStringLiteral("statusBar"))->currentMessage(),
                 QStringLiteral("Certificate written: ") + pdf);
    }

    // The contractor and the paper are kept for the next export and the next run; the language asked
    // for is the certificate's alone.
    void choicesAreKept()
    {
        QVERIFY(window.open({window.write("a.txt", reports(1))}));
        window.tree()->setSelectedNode(fileNode(*window.tree(), 0));
        answerWith(QStringLiteral("certificateSelectedFile"), false, QStringLiteral("Монтаж-Сервис"), 1);
        window.dialogs.saveAnswer = {window.filePath("ru.pdf"), 1};
        trigger(window.get(), "actionExportCertificate");
        QTRY_VERIFY_WITH_TIMEOUT(!exporter()->isExporting(), 60000);
        const QString text = pdfText(window.filePath("ru.pdf"));
        QVERIFY2(text.contains(QStringLiteral("Общий результат: ПРОШЁЛ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Монтаж-Сервис")));
        QCOMPARE(findNamed<QAction>(window.get(), QStringLiteral("actionOpen"))->text(),
                 QStringLiteral("&Open"));

        QString contractor;
        window.dialogs.onExec = [&contractor](QDialog& dialog) {
            contractor = findNamed<QLineEdit>(&dialog, QStringLiteral("certificateContractor"))->text();
            return int(QDialog::Rejected);
        };
        trigger(window.get(), "actionExportCertificate");
        QCOMPARE(contractor, QStringLiteral("Монтаж-Сервис"));
        QVERIFY(!exporter()->isExporting());
    }

    // The strict rule: off at first, ticked when chosen, deciding the marks and the summary's rule
    // line, and written to the settings.
    void strictRuleItem()
    {
        QVERIFY(window.open({window.write("a.txt", reports(1))}));
        QAction* strict = findNamed<QAction>(window.get(), QStringLiteral("actionStrictRule"));
        QVERIFY(!strict->isChecked());
        findNamed<QTabWidget>(window.get(), "pageTabs")
            ->setCurrentWidget(findNamed(window.get(), "tabSummary"));
        window.tree()->setSelectedNode(fileNode(*window.tree(), 0));
        auto* rule = findNamed<QLabel>(window.get(), QStringLiteral("summaryRule"));
        QVERIFY2(rule->text().startsWith(QStringLiteral("tester's rule")), qPrintable(rule->text()));
        strict->trigger();
        QVERIFY(strict->isChecked());
        QVERIFY2(rule->text().startsWith(QStringLiteral("strict rule")), qPrintable(rule->text()));
        QVERIFY(rule->text().contains(QStringLiteral("within 1–100 MHz")));
        window->close();
        QVERIFY(readWhole(window.filePath("Kabview.ini")).contains("StrictRule=1"));
    }

    // The certificate prints each report's fingerprint as kabview-cli fingerprint does and each
    // file's SHA-256 of its bytes; once a report was moved or its file edited or saved anew, the
    // bytes as read no longer describe it, and the certificate says so instead.
    void fingerprintsOfTheBytesAsRead()
    {
        const QByteArray aBytes = distinctReports({1, 2, 3});
        const QByteArray bBytes = distinctReports({4, 5});
        const QString a = window.write("a.txt", aBytes);
        const QString b = window.write("b.txt", bBytes);
        const QMap<QString, QString> aPrints = cliFingerprints(a);
        const QMap<QString, QString> bPrints = cliFingerprints(b);
        QCOMPARE(aPrints.size(), 3);
        QCOMPARE(bPrints.size(), 2);
        const auto sha256 = [](const QByteArray& bytes) {
            return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        };
        QVERIFY(window.open({a, b}));
        const auto exportAll = [this](const QString& name) {
            answerWith(QStringLiteral("certificateAllFiles"), false);
            return pdfText(exportTo(name)).simplified();
        };

        QString text = exportAll("read.pdf");
        for (const QString& print : aPrints.values() + bPrints.values())
            QVERIFY2(text.contains(print), qPrintable(print));
        QVERIFY(text.contains(sha256(aBytes)) && text.contains(sha256(bBytes)));
        QVERIFY(!text.contains(QStringLiteral("since it was read")));

        // b's first report moved to a: both files edited, not saved; the report moved says so, the
        // others keep their fingerprints.
        ReportTree* tree = window.tree();
        tree->setSelectedNode(fileNode(*tree, 1)->childNode(0));
        window.dialogs.choose = QStringLiteral("actionMove");
        const std::unique_ptr<QMimeData> mime(tree->nodeDragData());
        const QPoint at = fileNode(*tree, 0).rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &drop);
        QCOMPARE(fileNode(*tree, 0).childCount(), 4);
        text = exportAll("edited.pdf");
        QCOMPARE(text.count(QStringLiteral("moved or copied since it was read")), 1);
        QCOMPARE(text.count(QStringLiteral("edited since it was read, not saved")), 2);
        QVERIFY(!text.contains(bPrints.value(QStringLiteral("№1"))));
        for (const QString& print : aPrints.values() + QStringList{bPrints.value(QStringLiteral("№2"))})
            QVERIFY2(text.contains(print), qPrintable(print));
        QVERIFY(!text.contains(sha256(aBytes)) && !text.contains(sha256(bBytes)));

        // a saved: its bytes are the writer's now.
        tree->setSelectedNode(fileNode(*tree, 0));
        window.dialogs.saveAnswer = {window.filePath("a2.txt"), 1};
        trigger(window.get(), "actionSave");
        text = exportAll("saved.pdf");
        QCOMPARE(text.count(QStringLiteral("saved anew since it was read")), 4); // the file, its 3 reports
        QCOMPARE(text.count(QStringLiteral("edited since it was read, not saved")), 1);
        for (const QString& print : aPrints.values())
            QVERIFY(!text.contains(print));

        // b changed on disk meanwhile: its bytes are not those read any more.
        QVERIFY(writeWhole(b, bBytes + distinctReports({6})));
        text = exportAll("changed.pdf");
        QCOMPARE(text.count(QStringLiteral("changed on disk since it was read")), 1); // b's №2
        QVERIFY(!text.contains(bPrints.value(QStringLiteral("№2"))));
    }

    // Several reports selected with Ctrl or Shift: the pages show the current one, Export
    // certificate offers "the selected reports" and exports all of them, a right click then works
    // on the node under the pointer alone.
    void severalReportsSelected_data()
    {
        QTest::addColumn<QStringList>("clicks"); // "a/1", "ctrl b/2", "shift a/3"
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("pages");
        QTest::newRow("one") << QStringList{"a/2"} << "a №2.pdf" << 2;
        QTest::newRow("Ctrl, two files")
            << QStringList{"a/1", "ctrl a/3", "ctrl b/2"} << "a 3 reports.pdf" << 4;
        QTest::newRow("Shift") << QStringList{"a/1", "shift a/3"} << "a 3 reports.pdf" << 4;
        QTest::newRow("Ctrl, one taken back")
            << QStringList{"a/1", "ctrl a/2", "ctrl a/1"} << "a №2.pdf" << 2;
    }
    void severalReportsSelected()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, offered);
        QFETCH(int, pages);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window.open({window.write("a.txt", reports(3)), window.write("b.txt", reports(2))}));
        ReportTree* tree = window.tree();
        TreeItem last;
        for (const QString& click : clicks) {
            const QStringList words = click.split(' ');
            const QString path = words.last();
            last = fileNode(*tree, path.at(0).unicode() - 'a')->childNode(path.mid(2).toInt() - 1);
            const Qt::KeyboardModifiers keys = words.size() == 1         ? Qt::NoModifier
                                               : words.first() == "ctrl" ? Qt::ControlModifier
                                                                         : Qt::ShiftModifier;
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, last.rect().center());
        }
        // The pages show the node clicked last.
        QCOMPARE(selectedNode(*tree), last);
        QCOMPARE(window->windowTitle(), captionOf(last));

        QString choiceText;
        window.dialogs.onExec = [&choiceText](QDialog& dialog) {
            auto* reports = findNamed<QAbstractButton>(&dialog, QStringLiteral("certificateSelectedReport"));
            choiceText = reports->text();
            reports->setChecked(true);
            return int(QDialog::Accepted);
        };
        const QString pdf = exportTo("out.pdf");
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(window.dialogs.saveOffered, offered);
        QCOMPARE(pageCount(pdf), pages);
        QCOMPARE(choiceText, pages > 2 ? QStringLiteral("The selected reports (%1)").arg(pages - 1)
                                       : QStringLiteral("The selected report"));

        // A right click selects the node under the pointer alone, and its menu works on it.
        const TreeItem first = fileNode(*tree, 0)->childNode(0);
        window.dialogs.choose = QStringLiteral("actionDelete");
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, first.rect().center());
        QCOMPARE(tree->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(fileNode(*tree, 0).childCount(), 2);
        QCOMPARE(fileNode(*tree, 1).childCount(), 2);
    }

    // 700 reports, Esc part way: no file, no temporary file, the window still open and answering.
    void cancelLeavesNoFile()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window.open({window.write("big.txt", reports(700))}));
        window.tree()->setSelectedNode(fileNode(*window.tree(), 0));
        answerWith(QStringLiteral("certificateSelectedFile"), false);
        const QString pdf = window.filePath("big.pdf");
        window.dialogs.saveAnswer = {pdf, 1};
        const QStringList before = namesIn(window.path());

        // The longest wait of the event loop, from a 5 ms timer's ticks, shown, not asserted: speed
        // is the benchmarks' to judge.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(5);
        connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        ticks.start();
        trigger(window.get(), "actionExportCertificate");
        QVERIFY(exporter()->isExporting());
        auto* status = window->findChild<QStatusBar*>(QStringLiteral("statusBar"));
        const auto pagesWritten = [status] {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("page (\\d+) of")).match(status->currentMessage());
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pagesWritten() >= 30, 120000);
        QSignalSpy exits(findNamed<QAction>(window.get(), QStringLiteral("actionExit")), &QAction::triggered);
        QTest::keyClick(window.tree(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!exporter()->isExporting(), 60000);
        ticks.stop();
        qInfo("longest event-loop gap during the export: %lld ms", longest);
        QCOMPARE(exits.count(), 0); // Esc cancelled the export, not the program
        QCOMPARE(status->currentMessage(), QStringLiteral("Certificate export cancelled"));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(namesIn(window.path()), before);
    }
};

QTEST_MAIN(TestCertificateWindow)
#include "tst_certificate.moc"
