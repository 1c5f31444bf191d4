// The main window under the offscreen platform: languages, Open and drop, the selection display,
// Save, printing, the About box and the keys.

#include "files/BinaryReport.h"
#include "gui/Forms.h"
#include "gui/ImageView.h"
#include "gui/TForm2.h"
#include "present/GraphGeometry.h"
#include "render/ReportPage.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace kv;

namespace {

QStringList childTexts(TreeNode* file)
{
    QStringList texts;
    for (int i = 0; i < file->childCount(); ++i)
        texts.append(file->childNode(i)->label());
    return texts;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Swallows mouse button releases.
struct HeldRelease : QObject
{
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MouseButtonRelease; }
};

QStringList memoLines(const TForm1& form)
{
    return form.MemoCableData->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestDialogs dialogs;
    std::unique_ptr<TForm1> form;
    QString a; // №1, №2 - ERROR, №3, №4

    void open(const QStringList& paths)
    {
        dialogs.openAnswer = paths;
        form->Open1->trigger();
    }

    TreeNode* select(int file, int report = -1)
    {
        TreeNode* node = form->TreeView->fileNode(file);
        if (report >= 0)
            node = node->childNode(report);
        form->TreeView->setSelectedNode(node);
        return node;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        dialogs = TestDialogs();
        form = createForms(dialogs, dir.path());
        a = fixture::write(dir.filePath("a.txt"), fixture::textReport("001234") + fixture::brokenReport() +
                                                      fixture::textReport("000003") +
                                                      fixture::textReport("000004"));
    }
    void cleanup()
    {
        form.reset();
        QCOMPARE(TreeNode::ownedRecordCount(), 0); // the window took every record with it
    }

    void languageSwitch()
    {
        open({a});
        select(0, 0);
        form->Russian1->trigger();
        QCOMPARE(form->File1->title(), QString::fromUtf8("Файл"));
        QCOMPARE(form->PageControl1->tabText(0), QString::fromUtf8("Данные"));
        QCOMPARE(form->Copy1->text(), QString::fromUtf8("Копировать"));
        QCOMPARE(form->English1->text(), QStringLiteral("English"));
        QCOMPARE(form->Russian1->text(), QString::fromUtf8("Русский"));
        QCOMPARE(form->PairNames->at(0), std::string("Пара TX"));
        QCOMPARE(memoLines(*form).at(1), QString::fromUtf8("Измерения проведены прибором №001234"));
        QCOMPARE(form->LanguageName, std::string("Russian"));
        form->Open1->trigger(); // cancelled
        QCOMPARE(dialogs.openTitle, QString::fromUtf8("Открыть файл отчетов Vantrel"));

        form->English1->trigger();
        QCOMPARE(form->File1->title(), QStringLiteral("File"));
        QCOMPARE(form->PageControl1->tabText(0), QStringLiteral("Data"));
        QCOMPARE(form->English1->text(), QStringLiteral("English"));
        QCOMPARE(form->Russian1->text(), QString::fromUtf8("Русский"));
        QCOMPARE(memoLines(*form).at(1), QString::fromUtf8("Measured by device №001234"));
        form->Open1->trigger();
        QCOMPARE(dialogs.openTitle, QStringLiteral("Open Vantrel report file"));

        // The current language chosen again is still a change of the settings.
        auto fresh = createForms(dialogs, dir.path());
        QVERIFY(!fresh->SettingsChanged);
        fresh->English1->trigger();
        QVERIFY(fresh->SettingsChanged);
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Kabview"));
    }

    void openReplacesTheTree()
    {
        open({a});
        QCOMPARE(TreeNode::ownedRecordCount(), 4);
        const QString b = fixture::write(dir.filePath("b.txt"), fixture::textReport("000001"));
        const QString c = fixture::write(dir.filePath("c.kvb"),
                                         fixture::textReport("000001") + fixture::textReport("000002"));
        const QString missing = dir.filePath("missing.txt");
        dialogs.openAnswer = {c, missing, b};
        form->SettingsChanged = false;
        form->Open1->trigger();

        ReportTree* tree = form->TreeView;
        QCOMPARE(tree->fileNodeCount(), 3);
        QCOMPARE(tree->fileNode(0)->label(), QStringLiteral("c.kvb"));
        QCOMPARE(tree->fileNode(1)->label(), QStringLiteral("missing.txt"));
        QCOMPARE(tree->fileNode(2)->label(), QStringLiteral("b.txt"));
        QCOMPARE(childTexts(tree->fileNode(0)), QStringList({"№1", "№2"}));
        QVERIFY(tree->fileNode(0)->isExpanded());
        QCOMPARE(tree->fileNode(1)->childCount(), 0);
        QVERIFY(!tree->fileNode(1)->isExpanded());
        QVERIFY(tree->fileNode(1)->toolTip(0).contains(QStringLiteral("cannot open")));
        QVERIFY(tree->fileNode(0)->toolTip(0).isEmpty());
        QCOMPARE(tree->selectedNode(), tree->fileNode(0));
        QVERIFY(tree->fileNode(0)->isSelected());
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - c.kvb   2"));
        QCOMPARE(TreeNode::ownedRecordCount(), 3); // the four records of a.txt are gone
        QCOMPARE(form->LastOpenPath, (dir.path() + "/").toStdString());
        QVERIFY(form->SettingsChanged);

        dialogs.openAnswer.clear(); // cancelled: nothing changes
        form->Open1->trigger();
        QCOMPARE(tree->fileNodeCount(), 3);
        QCOMPARE(dialogs.openFolder, dir.path() + "/");
    }

    void dropReplacesTheTree()
    {
        open({a});
        form->SettingsChanged = false;
        const std::string openPath = form->LastOpenPath;
        const QString b = fixture::write(dir.filePath("b.txt"), fixture::textReport("000001"));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
        // Dropped onto the tree: the window takes it.
        QWidget* target = form->TreeView->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);

        QCOMPARE(form->TreeView->fileNodeCount(), 2);
        QCOMPARE(form->TreeView->fileNode(0)->label(), QStringLiteral("b.txt"));
        QCOMPARE(form->TreeView->fileNode(1)->label(), QStringLiteral("a.txt"));
        QCOMPARE(form->TreeView->selectedNode(), form->TreeView->fileNode(0));
        QCOMPARE(TreeNode::ownedRecordCount(), 5);
        QCOMPARE(form->LastOpenPath, openPath);
        QVERIFY(!form->SettingsChanged);
    }

    void nodeTextsAndCaptions()
    {
        std::string binary;
        appendBinaryRecord(binary, MeasurementRecord{});
        const QString mixed = fixture::write(dir.filePath("mixed.txt"),
                                             "---Report begin---\r\n" + QByteArray::fromStdString(binary));
        const QString none = fixture::write(dir.filePath("none.txt"), "no reports here\r\n");
        open({a, mixed, none});
        ReportTree* tree = form->TreeView;
        QCOMPARE(childTexts(tree->fileNode(0)), QStringList({"№1", "№2 - ERROR", "№3", "№4"}));
        QVERIFY(tree->fileNode(0)->childNode(1)->record()); // an error record with its line
        select(0, 3);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - a.txt   4 / 4"));

        // Places count among the siblings, not by the numbers in the texts.
        tree->removeNode(tree->fileNode(0)->childNode(1));
        tree->removeNode(tree->fileNode(0)->childNode(1));
        QCOMPARE(TreeNode::ownedRecordCount(), 3);
        select(0);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - a.txt   2"));
        select(0, 1);
        QCOMPARE(tree->selectedNode()->label(), QStringLiteral("№4"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - a.txt   2 / 2"));

        // The entry that a binary record cut short has no record: shown like a file without reports.
        QCOMPARE(childTexts(tree->fileNode(1)), QStringList({"№1 - ERROR", "№2"}));
        QVERIFY(!tree->fileNode(1)->childNode(0)->record());
        select(1, 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - №1 - ERROR   0"));
        QVERIFY(form->MemoCableData->toPlainText().isEmpty());
        QVERIFY(form->QRRichText.isEmpty());

        select(2);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - none.txt   0"));
        QVERIFY(form->MemoCableData->toPlainText().isEmpty());

        // Emptied: texts go, the caption stays.
        form->FilesDropped({});
        QCOMPARE(form->TreeView->fileNodeCount(), 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - none.txt   0"));
    }

    void treeSelectionAndExpansion()
    {
        const QString b = fixture::write(dir.filePath("b.txt"), fixture::textReport("000001"));
        open({a, b});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        ReportTree* tree = form->TreeView;
        TreeNode* third = tree->fileNode(0)->childNode(2);
        {
            // The press selects; the release, which would open the Delete menu, is held back.
            HeldRelease held;
            tree->viewport()->installEventFilter(&held);
            QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(third).center());
        }
        QCOMPARE(tree->selectedNode(), third);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - a.txt   3 / 4"));
        // A click below the last node keeps the selection.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 3));
        QCOMPARE(tree->selectedNode(), third);
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>({third}));

        form->CollapseAll1->trigger();
        QVERIFY(!tree->fileNode(0)->isExpanded() && !tree->fileNode(1)->isExpanded());
        form->ExpandAll1->trigger();
        QVERIFY(tree->fileNode(0)->isExpanded() && tree->fileNode(1)->isExpanded());
        QCOMPARE(tree->indentation(), 19);
        QCOMPARE(tree->fileNode(1)->childNode(0)->imageIndex(), IMAGE_PLAIN);
    }

    void dataText()
    {
        open({a});
        select(0, 0);
        const QStringList report = memoLines(*form);
        QCOMPARE(report.value(0), QString::fromUtf8("a.txt №1"));
        QCOMPARE(report.value(1), QString::fromUtf8("Measured by device №001234"));
        QVERIFY(report.contains("Length, m\t\t\tTX:\t42.3\tRX:\t42.5\tBI3:\t42.1\tBI4:\t42.2"));
        QVERIFY(report.contains("Resistance, Ohm\t\t\tTX:\t12.5\tRX:\t12.7\tBI3:\t13\tBI4:\t>1000"));
        QCOMPARE(report.value(report.size() - 2),
                 QStringLiteral("Cable NOT matched standard TIA/EIA-568-A cat 5e"));
        QCOMPARE(form->QRRichText, report);

        select(0, 1);
        QVERIFY(memoLines(*form).value(0).startsWith(QStringLiteral("Error near to line ")));

        // A file shows all its reports, one after another.
        select(0);
        const QStringList all = memoLines(*form);
        QStringList headings;
        for (const QString& line : all)
            if (line.startsWith(QStringLiteral("a.txt ")))
                headings.append(line);
        QCOMPARE(headings, QStringList({"a.txt №1", "a.txt №3", "a.txt №4"}));
        QCOMPARE(all.filter(QStringLiteral("Error near to line ")).size(), 1);
        QCOMPARE(form->QRRichText, all);
    }

    void standardCommands()
    {
        open({a});
        select(0, 0);
        for (int i = STANDARD_COUNT - 1; i >= 0; --i) {
            form->SettingsChanged = false;
            form->StandardItems[std::size_t(i)]->trigger();
            QCOMPARE(form->Standard, i);
            QVERIFY(form->SettingsChanged);
            for (int j = 0; j < STANDARD_COUNT; ++j)
                QCOMPARE(form->StandardItems[std::size_t(j)]->isChecked(), i == j);
            const QStringList lines = memoLines(*form);
            QVERIFY(lines.value(lines.size() - 2).endsWith(QString::fromUtf8(standardAt(i).name)));
        }
        for (int wrong : {8, -1}) {
            form->selectStandard(wrong);
            QCOMPARE(form->Standard, 0);
            QCOMPARE(form->StandardName, std::string("TIA/EIA-568-A cat 5e"));
            QVERIFY(form->TIAEIAcat5e1->isChecked() && !form->TIAEIAcat61->isChecked());
        }
        form->N2paircable1->trigger();
        QVERIFY(!form->Pairs4 && form->N2paircable1->isChecked() && !form->N4paircable1->isChecked());
    }

    void saveNameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("binary");
        QTest::newRow("text, case counts") << "report.TXT" << 1 << "report.TXT.txt" << false;
        QTest::newRow("text, ending kept") << "report.txt" << 1 << "report.txt" << false;
        QTest::newRow("binary added") << "data" << 2 << "data.kvb" << true;
        QTest::newRow("binary, ending kept") << "data.kvb" << 2 << "data.kvb" << true;
        QTest::newRow("binary after .txt") << "notes.txt" << 2 << "notes.txt.kvb" << true;
        QTest::newRow("all files, binary by name") << "x.kvb" << 3 << "x.kvb" << true;
        QTest::newRow("all files, text otherwise") << "plain" << 3 << "plain" << false;
    }
    void saveNameRules()
    {
        QFETCH(QString, name);
        QFETCH(int, choice);
        QFETCH(QString, written);
        QFETCH(bool, binary);
        open({a});
        select(0, 2); // a report saves its whole file
        QTemporaryDir out;
        dialogs.saveAnswer = {out.filePath(name), choice};
        form->Save1->trigger();
        QCOMPARE(dialogs.saveOffered, QStringLiteral("a.txt"));
        QCOMPARE(dialogs.saveTitle, QStringLiteral("Save Vantrel report file"));
        QVERIFY(dialogs.criticals.isEmpty());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({written}));
        const QByteArray bytes = readAll(out.filePath(written));
        if (binary)
            QCOMPARE(bytes.size(), 3 * qsizetype(LONG_RECORD_SIZE));
        else
            QCOMPARE(bytes.count("---Report begin---"), 3); // the good reports only
        QCOMPARE(bytes.startsWith("KV"), binary);
    }

    void saveFailures()
    {
        open({a});
        select(0);
        QTemporaryDir out;
        const QString old = fixture::write(out.filePath("old.txt"), "old content");

        // Declining to replace an existing file writes nothing.
        dialogs.saveAnswer = {out.filePath("old"), 1};
        dialogs.questionAnswer = false;
        form->Save1->trigger();
        QCOMPARE(dialogs.questions, 1);
        QCOMPARE(readAll(old), QByteArray("old content"));

        // A folder that does not exist.
        dialogs.questionAnswer = true;
        dialogs.saveAnswer = {out.filePath("gone/new.txt"), 1};
        form->Save1->trigger();
        QCOMPARE(dialogs.criticals.size(), 1);
        QCOMPARE(dialogs.criticals[0].title, QStringLiteral("Error"));
        // The box says which file and why, below its own words.
        QCOMPARE(dialogs.criticals[0].text,
                 "Can not save file\n" + out.filePath("gone/new.txt") + ": No such file or directory");

        // A disk that fills up: the file size limit stops the write half way; the old file stays.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = limit;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        form->Russian1->trigger();
        dialogs.saveAnswer = {old, 1};
        form->Save1->trigger();
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(dialogs.criticals.size(), 2);
        QCOMPARE(dialogs.criticals[1].title, QString::fromUtf8("Ошибка"));
        QCOMPARE(dialogs.criticals[1].text,
                 QString::fromUtf8("Невозмжно сохранить файл\n") + old + ": File too large");
        QCOMPARE(readAll(old), QByteArray("old content"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.txt"}));
    }

    void printShowsTheReportText()
    {
        open({a});
        select(0, 0);
        QString docName;
        dialogs.onExec = [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog))
                docName = preview->printer()->docName();
            return 0;
        };
        form->Print1->trigger();
        QCOMPARE(dialogs.executed, QStringList({"QPrintPreviewDialog"}));
        QCOMPARE(docName, QString::fromUtf8(REPORT_TITLE));
    }

    void aboutBox()
    {
        QStringList shown;
        dialogs.onExec = [&](QDialog& dialog) {
            dialog.show();
            auto& about = static_cast<TForm2&>(dialog);
            shown << about.windowTitle() << about.Label1->text();
            dialog.hide();
            return 0;
        };
        form->About1->trigger();
        form->Russian1->trigger();
        form->About1->trigger();
        QCOMPARE(shown, QStringList({"About", "Kabview      version: 1.12.0.0", "О программе",
                                     "Kabview      версия: 1.12.0.0"}));

        TForm2* about = form->Form2;
        QCOMPARE(about->size(), QSize(482, 192));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(about->Label2, &enter);
        QVERIFY(about->Label2->font().underline());
        QCOMPARE(about->Label2->palette().color(QPalette::WindowText),
                 about->palette().color(QPalette::Link));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(about->Label2, &leave);
        QVERIFY(!about->Label2->font().underline());
        QCOMPARE(about->Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
        QTest::mouseClick(about->Label2, Qt::LeftButton);
        QCOMPARE(dialogs.urls, QList<QUrl>({QUrl(MAKER_URL)}));

        about->show();
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
    }

    void dataTextKeys()
    {
        open({a});
        select(0, 0);
        QPlainTextEdit* memo = form->MemoCableData;
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); // not Ctrl alone
        QVERIFY(!memo->textCursor().hasSelection());
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(memo->textCursor().selectedText().size(), memo->toPlainText().size());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier); // copies, the text stays
        QCOMPARE(QGuiApplication::clipboard()->text(), memo->toPlainText());
        QVERIFY(!memo->toPlainText().isEmpty());
    }

    // Pictures are drawn at the size of their page; a resize redraws them only while one is shown.
    void picturesFitTheirPage()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->PageControl1->setCurrentIndex(1);
        QCOMPARE(form->ImageWireMap->image().size(), form->TabSheet2->size());
        // kabview-cli png draws at this size by default: the window's pages at its designed size.
        QCOMPARE(form->TabSheet2->size(), QSize(DESIGNED_PAGE_SIZE.width, DESIGNED_PAGE_SIZE.height));
        form->resize(form->size() + QSize(40, 30));
        QTRY_COMPARE(form->ImageWireMap->image().size(), form->TabSheet2->size());
        const QSize before = form->ImageNEXT->image().size();

        form->PageControl1->setCurrentIndex(0);
        form->resize(form->size() + QSize(40, 30));
        QTRY_COMPARE(form->TabSheet1->size(), before + QSize(40, 30));
        QCOMPARE(form->ImageNEXT->image().size(), before);
        form->PageControl1->setCurrentIndex(3);
        QCOMPARE(form->ImageNEXT->image().size(), before + QSize(40, 30));
        QCOMPARE(form->ImageNEXT->image().size(), form->TabSheet4->size());
    }

    void escapeClosesTheWindow()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::keyClick(form->TreeView, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
