// The main window under the offscreen platform: languages, Open and drop, the selection display,
// Save, printing, the About box and the keys. Widgets are found by their objectName and used as a
// user would.

#include "files/BinaryReport.h"
#include "gui/AboutDialog.h"
#include "gui/MainWindow.h"
#include "gui/pages/DataPage.h"
#include "gui/pages/PicturePage.h"
#include "gui/pages/PictureView.h"
#include "gui/pages/ReportPagesView.h"
#include "gui/pages/ReportPreviewPage.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/NodeIcons.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeEditing.h"
#include "gui/tree/TreeFilter.h"
#include "present/GraphGeometry.h"
#include "render/Presenter.h"
#include "render/ReportPage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"
#include "texts/UserLocale.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

QStringList childTexts(TreeItem file)
{
    QStringList texts;
    for (int i = 0; i < file->childCount(); ++i)
        texts.append(file->childNode(i)->label());
    return texts;
}

// An icon as drawn 16 x 16 at `ratio`, for comparing.
QImage iconImage(const QIcon& icon, qreal ratio = 1.0)
{
    return icon.pixmap(QSize(16, 16), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Swallows mouse button releases.
struct HeldRelease : QObject
{
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MouseButtonRelease; }
};

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

    WindowFixture window;
    QString a; // №1, №2 - ERROR, №3, №4

    ReportTree* tree() const { return window.tree(); }
    QTabWidget* pages() const { return findNamed<QTabWidget>(window.get(), "pageTabs"); }
    // The printed report's lines, as its page takes them when it is shown.
    QStringList reportLines() const
    {
        const int shown = pages()->currentIndex();
        pages()->setCurrentIndex(5);
        const QStringList lines = findNamed<ReportPreviewPage>(window.get(), "tabReport")->lines();
        pages()->setCurrentIndex(shown);
        return lines;
    }
    QString shownDataText() const { return findNamed<DataTextView>(window.get(), "dataText")->text(); }

    void open(const QStringList& paths) { QVERIFY(window.open(paths)); }

    TreeItem select(int file, int report = -1)
    {
        TreeItem node = fileNode(*tree(), file);
        if (report >= 0)
            node = node->childNode(report);
        tree()->setSelectedNode(node);
        return node;
    }

    // English, the first standard and four pairs, whatever the tests before left in the settings.
    void defaultSettings()
    {
        for (const char* action : {"actionEnglish", "actionStandard0", "actionFourPairs"})
            trigger(window.get(), action);
    }

    // Deletes the selected node as the Delete item of the tree's pop-up menu does.
    void deleteSelected() { trigger(window.get(), "actionDelete"); }

private slots:
    void init()
    {
        QVERIFY(window.start());
        a = window.write("a.txt", fixture::textReport("001234") + fixture::brokenReport() +
                                      fixture::textReport("000003") + fixture::textReport("000004"));
    }
    void cleanup()
    {
        QCOMPARE(window.finish(), 0); // the window took every record with it
    }

    void languageSwitch()
    {
        open({a});
        TreeItem report = select(0, 0);
        pages()->setCurrentIndex(2); // the Length page: a picture is drawn when its page is shown
        const QImage englishLength = findNamed<PictureView>(window.get(), "pictureLength")->picture();
        trigger(window.get(), "actionRussian");
        QCOMPARE(caption(findNamed<QMenu>(window.get(), "menuFile")), QString::fromUtf8("Файл"));
        QCOMPARE(pages()->tabText(0), QString::fromUtf8("Данные"));
        QCOMPARE(caption(findNamed<QAction>(window.get(), "actionCopy")), QString::fromUtf8("Копировать"));
        QCOMPARE(caption(findNamed<QAction>(window.get(), "actionEnglish")), QStringLiteral("English"));
        QCOMPARE(caption(findNamed<QAction>(window.get(), "actionRussian")), QString::fromUtf8("Русский"));
        // The pictures' captions change with the language at once: the Length picture is the one
        // drawn with the Russian pair names.
        const QImage russianLength = findNamed<PictureView>(window.get(), "pictureLength")->picture();
        const Presenter russian(shownReports(tree()->document(), report), Evaluation{},
                                interfaceTexts(Language::Russian), systemDecimalSeparator());
        QCOMPARE(russianLength,
                 russian.picture(PictureKind::Length, russianLength.size(), russianLength.height()));
        QVERIFY(russianLength != englishLength);
        pages()->setCurrentIndex(0);
        QCOMPARE(dataLines(window.get()).at(1), QString::fromUtf8("Измерения проведены прибором №001234"));
        window.dialogs.openAnswer.clear();
        trigger(window.get(), "actionOpen"); // cancelled
        QCOMPARE(window.dialogs.openTitle, QString::fromUtf8("Открыть файл отчетов Vantrel"));

        trigger(window.get(), "actionEnglish");
        QCOMPARE(caption(findNamed<QMenu>(window.get(), "menuFile")), QStringLiteral("File"));
        QCOMPARE(pages()->tabText(0), QStringLiteral("Data"));
        QCOMPARE(caption(findNamed<QAction>(window.get(), "actionEnglish")), QStringLiteral("English"));
        QCOMPARE(caption(findNamed<QAction>(window.get(), "actionRussian")), QString::fromUtf8("Русский"));
        QCOMPARE(dataLines(window.get()).at(1), QString::fromUtf8("Measured by device №001234"));
        pages()->setCurrentIndex(2);
        QCOMPARE(findNamed<PictureView>(window.get(), "pictureLength")->picture(), englishLength);
        trigger(window.get(), "actionOpen");
        QCOMPARE(window.dialogs.openTitle, QStringLiteral("Open Vantrel report file"));

        // The settings keep the language's name; the current language chosen again is still a change.
        for (const char* language : {"Russian", "English"}) {
            QTemporaryDir settings;
            MainWindow fresh(window.dialogs, WindowOptions{settings.path()});
            QCOMPARE(fresh.windowTitle(), QStringLiteral("Kabview"));
            trigger(&fresh, QStringLiteral("action") + QLatin1String(language));
            QVERIFY(fresh.close());
            QVERIFY(readWhole(settings.filePath("Kabview.ini"))
                        .contains("Language=" + QByteArray(language) + "\n"));
        }
    }

    void detailedPlots()
    {
        open({a});
        pages()->setCurrentIndex(3);
        auto* next = findNamed<PictureView>(window.get(), "pictureNext");
        const QImage classic = next->picture();
        auto* item = findNamed<QAction>(window.get(), "actionDetailedPlots");
        QVERIFY(!item->isChecked()); // off by default: the tester's pictures
        trigger(window.get(), "actionDetailedPlots");
        QVERIFY(item->isChecked());
        QCOMPARE(next->picture().size(), classic.size());
        QVERIFY(next->picture() != classic);
        trigger(window.get(), "actionRussian");
        QCOMPARE(caption(item), QString::fromUtf8("Подробные графики"));

        // Remembered in the settings; a fresh window starts with them.
        QVERIFY(window->close());
        QVERIFY(readWhole(window.filePath("Kabview.ini")).contains("DetailedPlots=1\n"));
        MainWindow again(window.dialogs, WindowOptions{window.path()});
        QVERIFY(findNamed<QAction>(&again, "actionDetailedPlots")->isChecked());
        trigger(&again, "actionDetailedPlots");
        QVERIFY(!findNamed<QAction>(&again, "actionDetailedPlots")->isChecked());
        QVERIFY(again.close());
        QVERIFY(readWhole(window.filePath("Kabview.ini")).contains("DetailedPlots=0\n"));
        QFile::remove(window.filePath("Kabview.ini"));
    }

    void openReplacesTheTree()
    {
        open({a});
        QCOMPARE(int(RecordPool::recordsAlive()), 3); // the error entry keeps its line only
        const QString b = window.write("b.txt", fixture::textReport("000001"));
        const QString c =
            window.write("c.kvb", fixture::textReport("000001") + fixture::textReport("000002"));
        const QString missing = window.filePath("missing.txt");
        open({c, missing, b});

        ReportTree* t = tree();
        QCOMPARE(fileNodeCount(*t), 3);
        QCOMPARE(fileNode(*t, 0)->label(), QStringLiteral("c.kvb"));
        QCOMPARE(fileNode(*t, 1)->label(), QStringLiteral("missing.txt"));
        QCOMPARE(fileNode(*t, 2)->label(), QStringLiteral("b.txt"));
        QCOMPARE(childTexts(fileNode(*t, 0)), QStringList({"№1", "№2"}));
        QVERIFY(fileNode(*t, 0)->isExpanded());
        QCOMPARE(fileNode(*t, 1)->childCount(), 0);
        QVERIFY(!fileNode(*t, 1)->isExpanded());
        // A file not read says why first; the counts follow.
        QCOMPARE(fileNode(*t, 1)->toolTip(0).section('\n', 0, 0),
                 QStringLiteral("cannot open: No such file or directory"));
        QVERIFY(fileNode(*t, 0)->ownToolTip().isEmpty());
        QCOMPARE(selectedNode(*t), fileNode(*t, 0));
        QVERIFY(fileNode(*t, 0)->isSelected());
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - c.kvb   2"));
        QCOMPARE(int(RecordPool::recordsAlive()), 3); // the four records of a.txt are gone

        window.dialogs.openAnswer.clear(); // cancelled: nothing changes
        trigger(window.get(), "actionOpen");
        QCOMPARE(fileNodeCount(*t), 3);
        QCOMPARE(window.dialogs.openFolder, window.path() + "/");
        QCOMPARE(window.dialogs.openFilters,
                 QStringList({"Vantrel report file (*.txt *.kvb)", "All files (*)"}));

        // The tooltip of a file not read speaks the interface language.
        trigger(window.get(), "actionRussian");
        open({missing});
        QCOMPARE(fileNode(*tree(), 0)->toolTip(0).section('\n', 0, 0),
                 QString::fromUtf8("невозможно открыть: Нет такого файла или каталога"));
        // So do the kinds of file the dialog offers; their patterns stay as they are.
        QCOMPARE(window.dialogs.openFilters,
                 QStringList({QString::fromUtf8("Файл отчетов Vantrel (*.txt *.kvb)"),
                              QString::fromUtf8("Все файлы (*)")}));

        // Open remembers the files' folder, for the next Open and in the settings.
        QVERIFY(window->close());
        QVERIFY(readWhole(window.filePath("Kabview.ini"))
                    .contains("LastOpenPath=" + QFile::encodeName(window.path()) + "/\n"));
        QFile::remove(window.filePath("Kabview.ini"));
    }

    void dropReplacesTheTree()
    {
        open({a});
        const QString b = window.write("b.txt", fixture::textReport("000001"));
        // Dropped onto the tree: the window takes it.
        QVERIFY(dropFiles(tree()->viewport(), {b, a}));
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(fileNodeCount(*tree()), 2);
        QCOMPARE(fileNode(*tree(), 0)->label(), QStringLiteral("b.txt"));
        QCOMPARE(fileNode(*tree(), 1)->label(), QStringLiteral("a.txt"));
        QCOMPARE(selectedNode(*tree()), fileNode(*tree(), 0));
        QCOMPARE(int(RecordPool::recordsAlive()), 4);

        // Dropped onto the window: the same. A drop changes no setting, not even the last open folder.
        QTemporaryDir settings;
        auto fresh = std::make_unique<MainWindow>(window.dialogs, WindowOptions{settings.path()});
        QVERIFY(dropFiles(fresh.get(), {a}));
        QVERIFY(waitForFiles(fresh.get()));
        QCOMPARE(fileNode(*findNamed<ReportTree>(fresh.get(), "reportTree"), 0)->label(),
                 QStringLiteral("a.txt"));
        QVERIFY(fresh->close());
        QVERIFY(!QFile::exists(settings.filePath("Kabview.ini")));
        fresh.reset();
        QCOMPARE(int(RecordPool::recordsAlive()), 4);
    }

    // Add files lists the files chosen after those open, none twice (a link to a file open is that
    // file), and selects the first named; Cancel changes nothing.
    void addFiles_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("added"); // empty: the dialog cancelled
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("selected");
        QTest::newRow("after those open")
            << QStringList{"a"} << QStringList{"b", "c"} << QStringList{"a.txt", "b.txt", "c.txt"} << "b.txt";
        QTest::newRow("nothing open") << QStringList{} << QStringList{"b"} << QStringList{"b.txt"} << "b.txt";
        QTest::newRow("one open already") << QStringList{"a", "b"} << QStringList{"b", "c"}
                                          << QStringList{"a.txt", "b.txt", "c.txt"} << "b.txt";
        QTest::newRow("named twice") << QStringList{"a"} << QStringList{"c", "c"}
                                     << QStringList{"a.txt", "c.txt"} << "c.txt";
        QTest::newRow("a link to a file open")
            << QStringList{"a"} << QStringList{"link"} << QStringList{"a.txt"} << "a.txt";
        QTest::newRow("Cancel") << QStringList{"a", "b"} << QStringList{} << QStringList{"a.txt", "b.txt"}
                                << "a.txt";
    }
    void addFiles()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        QFETCH(QString, selected);
        window.write("b.txt", fixture::textReport("000001"));
        window.write("c.txt", fixture::textReport("000002") + fixture::textReport("000003"));
        QVERIFY(QFile::link(a, window.filePath("link")));
        const auto paths = [this](const QStringList& names) {
            QStringList p;
            for (const QString& name : names)
                p << (name == "a" ? a : window.filePath(name == "link" ? name : name + ".txt"));
            return p;
        };
        if (!opened.isEmpty())
            open(paths(opened));
        window.dialogs.openAnswer = paths(added);
        QCOMPARE(findNamed<QAction>(window.get(), "actionAddFiles")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        trigger(window.get(), "actionAddFiles");
        QVERIFY(waitForFiles(window.get()));
        QStringList labels;
        for (int i = 0; i < fileNodeCount(*tree()); ++i)
            labels << fileNode(*tree(), i).label();
        QCOMPARE(labels, listed);
        QCOMPARE(selectedNode(*tree()).label(), selected);
        // The files read are whole, each once.
        const QMap<QString, int> reports{{"a.txt", 4}, {"b.txt", 1}, {"c.txt", 2}};
        for (int i = 0; i < fileNodeCount(*tree()); ++i)
            QCOMPARE(fileNode(*tree(), i).childCount(), reports.value(labels[i]));
    }

    // What a file has to say once opened, in its tooltip and the status bar, in both languages.
    void fileStatusWords_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "-": no such file
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("words");
        const QByteArray good = fixture::textReport("000001");
        const QByteArray cut = good.left(good.size() / 2);
        const struct
        {
            const char* name;
            QByteArray bytes;
            const char* english;
            const char* russian;
        } kinds[] = {
            {"host name", "kabview-host\n", "no report found", "отчеты не найдены"},
            {"empty", "", "empty file", "пустой файл"},
            {"missing", "-", "cannot open: No such file or directory",
             "невозможно открыть: Нет такого файла или каталога"},
            {"cut in its second report", good + cut, "last report incomplete and left out",
             "последний отчет неполный и пропущен"},
            {"cut in its only report", cut, "no report found; last report incomplete and left out",
             "отчеты не найдены; последний отчет неполный и пропущен"},
            {"error entries", fixture::brokenReport() + fixture::brokenReport() + good, "error entries: 2",
             "записей с ошибкой: 2"},
            {"every report read", good + good, "", ""},
        };
        for (const auto& kind : kinds) {
            QTest::addRow("%s, English", kind.name) << kind.bytes << false << QString::fromUtf8(kind.english);
            QTest::addRow("%s, Russian", kind.name) << kind.bytes << true << QString::fromUtf8(kind.russian);
        }
    }

    void fileStatusWords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, russian);
        QFETCH(QString, words);
        const QString path = window.filePath("file.txt");
        if (bytes == "-")
            QFile::remove(path);
        else
            QVERIFY(writeWhole(path, bytes));
        trigger(window.get(), russian ? "actionRussian" : "actionEnglish");
        open({path});
        QCOMPARE(fileNode(*tree(), 0)->ownToolTip(), words);
        // The warning mark stands beside exactly the files that have something to say.
        QCOMPARE(iconImage(fileNode(*tree(), 0)->icon()),
                 iconImage(nodeIcon({true, false, !words.isEmpty()})));
        QCOMPARE(findNamed<QStatusBar>(window.get(), "statusBar")->currentMessage(),
                 words.isEmpty() ? QString() : "file.txt: " + words);
    }

    // Files and reports have icons of their own, drawn at the pixel ratio of the screen rather than
    // blown up, and a changed node shows it.
    void nodeIcons()
    {
        const QString good =
            window.write("good.txt", fixture::textReport("000001") + fixture::textReport("000002"));
        open({a, good});
        const TreeItem clean = fileNode(*tree(), 1);
        QVERIFY(iconImage(clean->icon()) != iconImage(clean->childNode(0)->icon()));
        QVERIFY(iconImage(clean->icon()) != iconImage(fileNode(*tree(), 0)->icon())); // a.txt's error entry

        const QImage sharp = iconImage(clean->icon(), 2.0);
        QCOMPARE(sharp.size(), QSize(32, 32));
        QVERIFY(sharp != iconImage(clean->icon()).scaled(32, 32).convertToFormat(QImage::Format_ARGB32));

        // Deleting a report marks its file changed; the report left beside it stays as it was.
        select(1, 0);
        deleteSelected();
        QCOMPARE(iconImage(fileNode(*tree(), 1)->icon()), iconImage(nodeIcon({true, true, false})));
        QCOMPARE(iconImage(fileNode(*tree(), 1)->childNode(0)->icon()),
                 iconImage(nodeIcon({false, false, false})));
        for (const bool file : {false, true})
            QVERIFY(iconImage(nodeIcon({file, true, false})) != iconImage(nodeIcon({file, false, false})));
    }

    void fileStatusOfSeveralFiles()
    {
        const QString none = window.write("none.txt", "no reports here\r\n");
        const QString empty = window.write("empty.txt", "");
        auto* status = findNamed<QStatusBar>(window.get(), "statusBar");
        open({none, a, empty});
        QCOMPARE(
            status->currentMessage(),
            QStringLiteral("none.txt: no report found | a.txt: error entries: 1 | empty.txt: empty file"));
        // The tooltips follow the language; files that say nothing bring an old message down.
        trigger(window.get(), "actionRussian");
        QCOMPARE(fileNode(*tree(), 2)->ownToolTip(), QString::fromUtf8("пустой файл"));
        open({window.filePath("gone.txt")});
        QCOMPARE(status->currentMessage(),
                 QString::fromUtf8("gone.txt: невозможно открыть: Нет такого файла или каталога"));
        open({window.write("b.txt", fixture::textReport("000001"))});
        QCOMPARE(status->currentMessage(), QString());
    }

    void nodeTextsAndCaptions()
    {
        std::string binary;
        appendBinaryRecord(binary, MeasurementRecord{});
        const QString mixed =
            window.write("mixed.txt", "---Report begin---\r\n" + QByteArray::fromStdString(binary));
        const QString none = window.write("none.txt", "no reports here\r\n");
        open({a, mixed, none});
        ReportTree* t = tree();
        QCOMPARE(childTexts(fileNode(*t, 0)), QStringList({"№1", "№2 - ERROR", "№3", "№4"}));
        QVERIFY(!fileNode(*t, 0)->childNode(1)->record()); // an error entry keeps its line only
        QVERIFY(fileNode(*t, 0)->childNode(1)->errorLine() > 0);
        select(0, 3);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - a.txt   4 / 4"));

        // Places count among the siblings, not by the numbers in the texts.
        select(0, 1);
        deleteSelected();
        select(0, 1);
        deleteSelected();
        // The tree holds three records; the deleted good report's record is kept for Undo.
        QCOMPARE(findNamed<TreeEditing>(window.get(), "treeEditing")->recordsHeld(), 1);
        QCOMPARE(int(RecordPool::recordsAlive()), 4);
        select(0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - a.txt   2"));
        select(0, 1);
        QCOMPARE(selectedNode(*t)->label(), QStringLiteral("№4"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - a.txt   2 / 2"));

        // The entry that a binary record cut short has no record: shown like a file without reports.
        QCOMPARE(childTexts(fileNode(*t, 1)), QStringList({"№1 - ERROR", "№2"}));
        QVERIFY(!fileNode(*t, 1)->childNode(0)->record());
        select(1, 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - №1 - ERROR   0"));
        QVERIFY(shownDataText().isEmpty());
        QVERIFY(reportLines().isEmpty());

        select(2);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - none.txt   0"));
        QVERIFY(shownDataText().isEmpty());

        // Emptied: texts go, the caption stays.
        for (int file = 0; file < 2; ++file) {
            select(0);
            deleteSelected();
        }
        select(0);
        deleteSelected();
        QCOMPARE(fileNodeCount(*t), 0);
        QVERIFY(shownDataText().isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - none.txt   0"));
    }

    void treeSelectionAndExpansion()
    {
        const QString b = window.write("b.txt", fixture::textReport("000001"));
        open({a, b});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ReportTree* t = tree();
        TreeItem third = fileNode(*t, 0)->childNode(2);
        {
            // The press selects; the release, which would open the Delete menu, is held back.
            HeldRelease held;
            t->viewport()->installEventFilter(&held);
            QTest::mouseClick(t->viewport(), Qt::RightButton, {}, third.rect().center());
        }
        QCOMPARE(selectedNode(*t), third);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - a.txt   3 / 4"));
        // A click below the last node keeps the selection.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(5, t->viewport()->height() - 3));
        QCOMPARE(selectedNode(*t), third);
        QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
        QVERIFY(third->isSelected());

        trigger(window.get(), "actionCollapseAll");
        QVERIFY(!fileNode(*t, 0)->isExpanded() && !fileNode(*t, 1)->isExpanded());
        trigger(window.get(), "actionExpandAll");
        QVERIFY(fileNode(*t, 0)->isExpanded() && fileNode(*t, 1)->isExpanded());
        QCOMPARE(t->indentation(), 19);
        QCOMPARE(fileNode(*t, 1)->childNode(0)->imageIndex(), IMAGE_PLAIN);
    }

    // A large file's reports are listed a slice at a time (three here): as many as fill the tree, more
    // as it scrolls to their end, up to a report asked for or the last one with End; the filter box
    // lists what it finds alone.
    void largeFileListedAsTheTreeScrolls()
    {
        QByteArray reports;
        for (int i = 0; i < 400; ++i)
            reports += fixture::textReport("000700");
        const QString big = window.write("big.txt", reports);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ReportTree* t = tree();
        t->treeModel().setRowsPerFetch(3);
        open({big});
        const TreeItem file = fileNode(*t, 0);
        const auto listed = [&file] { return file->childCount(); };
        // Listed until the tree is full, not beyond.
        QTRY_VERIFY(listed() >= 3 &&
                    file->childNode(listed() - 1).rect().bottom() >= t->viewport()->height());
        QTest::qWait(50);
        const int filled = listed();
        QVERIFY(filled < 400);

        t->scrollToBottom();
        QTRY_VERIFY(listed() > filled);
        QVERIFY(listed() < 400);

        t->setSelectedNode({&t->document().file(0), 300});
        QVERIFY(listed() > 300);
        QCOMPARE(selectedNode(*t), file->childNode(300));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - big.txt   301 / 400"));
        QTest::keyClick(t, Qt::Key_End);
        QCOMPARE(listed(), 400);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - big.txt   400 / 400"));

        open({big});
        auto* box = findNamed<QLineEdit>(window.get(), QStringLiteral("treeFilterBox"));
        box->setText(QStringLiteral("№399"));
        const auto* filter = findNamed<TreeFilter>(window.get(), QStringLiteral("treeFilter"));
        QTRY_VERIFY(!filter->isSearching());
        QCOMPARE(fileNode(*t, 0)->childCount(), 1);
        QVERIFY(filter->isListed(0, 398));
        QVERIFY(!filter->isListed(0, 397) && !filter->isListed(0, 0));
    }

    // The filter box searches once the keys pause, for the text as it is then, and lists what it
    // found in one go; a blank text lists everything again at once. The report selected stays so
    // while it is listed.
    void filterSearchesOnceTheKeysPause_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("one text") << QStringList{"№3"} << QStringList{"№3"};
        QTest::addRow("typed on") << QStringList{"№", "№4"} << QStringList{"№4"};
        QTest::addRow("taken back") << QStringList{"№4", "№"} << QStringList{"№1", "№2 - ERROR", "№3", "№4"};
        QTest::addRow("found nothing") << QStringList{"№3", "№39"} << QStringList{};
        QTest::addRow("cleared") << QStringList{"№3", ""} << QStringList{"№1", "№2 - ERROR", "№3", "№4"};
    }
    void filterSearchesOnceTheKeysPause()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, listed);
        open({a});
        select(0, 2);
        auto* box = findNamed<QLineEdit>(window.get(), QStringLiteral("treeFilterBox"));
        const auto* filter = findNamed<TreeFilter>(window.get(), QStringLiteral("treeFilter"));
        QSignalSpy shown(filter, &TreeFilter::listed);
        for (const QString& text : keys)
            box->setText(text);
        QTRY_VERIFY(!filter->isSearching());
        QCOMPARE(shown.count(), 1);
        QVERIFY(listed.isEmpty() || fileNode(*tree(), 0)->isExpanded());
        QCOMPARE(childTexts(fileNode(*tree(), 0)), listed);
        QCOMPARE(filter->isListed(0, 2), listed.contains("№3"));
        if (listed.contains("№3"))
            QCOMPARE(tree()->selectedNode(), (DocumentNode{&tree()->document().file(0), 2}));
    }

    void dataText()
    {
        open({a});
        select(0, 0);
        const QStringList report = dataLines(window.get());
        QCOMPARE(report.value(0), QString::fromUtf8("a.txt №1"));
        QCOMPARE(report.value(1), QString::fromUtf8("Measured by device №001234"));
        QVERIFY(report.contains("Length, m\t\t\tTX:\t42.3\tRX:\t42.5\tBI3:\t42.1\tBI4:\t42.2"));
        QVERIFY(report.contains("Resistance, Ohm\t\t\tTX:\t12.5\tRX:\t12.7\tBI3:\t13\tBI4:\t>1000"));
        QCOMPARE(report.value(report.size() - 2),
                 QStringLiteral("Cable NOT matched standard TIA/EIA-568-A cat 5e"));
        QCOMPARE(reportLines(), report);

        select(0, 1);
        QVERIFY(dataLines(window.get()).value(0).startsWith(QStringLiteral("Error near to line ")));

        // A file shows all its reports, one after another.
        select(0);
        const QStringList all = dataLines(window.get());
        QStringList headings;
        for (const QString& line : all)
            if (line.startsWith(QStringLiteral("a.txt ")))
                headings.append(line);
        QCOMPARE(headings, QStringList({"a.txt №1", "a.txt №3", "a.txt №4"}));
        QCOMPARE(all.filter(QStringLiteral("Error near to line ")).size(), 1);
        QCOMPARE(reportLines(), all);
    }

    // A node of a hundred thousand lines shows every one and scrolls to its end; its lines are
    // counted while the window goes on, and only those in sight are made.
    void longDataText()
    {
        const int errors = 50000;
        const QByteArray breaks = QByteArray("---Report begin---\r\n---Report begin---").repeated(errors);
        open({window.write("many.txt",
                           fixture::textReport("000001") + breaks + fixture::textReport("000002"))});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* page = findNamed<DataPage>(window.get(), "tabData");
        auto* text = findNamed<DataTextView>(window.get(), "dataText");
        QVERIFY(text->lineCount() > 0);
        QVERIFY(QTest::qWaitFor([page] { return !page->isFilling(); }, 60000));
        const QStringList lines = dataLines(window.get());
        QCOMPARE(lines.size(), 11 + errors * 2 + 11);
        QCOMPARE(text->lineCount(), std::uint64_t(lines.size()));
        QCOMPARE(lines.at(10), QString());
        QVERIFY2(lines.at(11).startsWith("Error near to line ") && lines.at(12).isEmpty(),
                 qPrintable(lines.at(11)));
        QCOMPARE(lines.at(11 + errors * 2), QString::fromUtf8("many.txt №%1").arg(errors + 2));
        QCOMPARE(reportLines(), lines);
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        const QPoint bottom(5, text->viewport()->height() - 5);
        QCOMPARE(text->placeAt(bottom).line, std::uint64_t(lines.size() - 1));
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QTest::keyClick(text, Qt::Key_Down);
        QCOMPARE(text->verticalScrollBar()->value(), 1);
        QTest::keyClick(text, Qt::Key_PageDown);
        QCOMPARE(text->verticalScrollBar()->value(), 1 + text->verticalScrollBar()->pageStep());
    }

    // A file too large for the memory left is listed as not read, with "not enough memory" in the
    // interface language, and the window goes on with the next file.
    void fileTooLargeForTheMemoryLeft()
    {
        if (UNDER_ADDRESS_SANITIZER)
            QSKIP("the address sanitizer takes memory limits badly");
        const QByteArray unit = "---Report begin---\r\n---Report begin---";
        const QString crafted = window.write("crafted.txt", unit.repeated((32 << 20) / unit.size()));
        trigger(window.get(), "actionRussian");
        rlimit old = {};
        QVERIFY(getrlimit(RLIMIT_DATA, &old) == 0);
        const rlimit limit{dataSegmentSize() + (24 << 20), old.rlim_max};
        QVERIFY(setrlimit(RLIMIT_DATA, &limit) == 0);
        open({crafted, a});
        QVERIFY(setrlimit(RLIMIT_DATA, &old) == 0);
        QCOMPARE(fileNode(*tree(), 0)->childCount(), 0);
        // The file's own line first, its counts after it.
        QCOMPARE(fileNode(*tree(), 0)->toolTip(0).section(QLatin1Char('\n'), 0, 0),
                 QString::fromUtf8("недостаточно памяти"));
        QCOMPARE(childTexts(fileNode(*tree(), 1)).size(), 4);
    }

    void standardCommands()
    {
        open({a});
        select(0, 0);
        for (int i = STANDARD_COUNT - 1; i >= 0; --i) {
            trigger(window.get(), QStringLiteral("actionStandard%1").arg(i));
            for (int j = 0; j < STANDARD_COUNT; ++j)
                QCOMPARE(
                    findNamed<QAction>(window.get(), QStringLiteral("actionStandard%1").arg(j))->isChecked(),
                    i == j);
            const QStringList lines = dataLines(window.get());
            QVERIFY(lines.value(lines.size() - 2).endsWith(QString::fromUtf8(standardAt(i).name)));
        }
        trigger(window.get(), "actionTwoPairs");
        QVERIFY(findNamed<QAction>(window.get(), "actionTwoPairs")->isChecked());
        QVERIFY(!findNamed<QAction>(window.get(), "actionFourPairs")->isChecked());

        // The standard already chosen, chosen again, is still a change of the settings.
        QTemporaryDir settings;
        MainWindow fresh(window.dialogs, WindowOptions{settings.path()});
        trigger(&fresh, "actionStandard0");
        QVERIFY(fresh.close());
        QVERIFY(readWhole(settings.filePath("Kabview.ini")).contains("Standard=0\n"));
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
        window.dialogs.saveAnswer = {out.filePath(name), choice};
        trigger(window.get(), "actionSave");
        QCOMPARE(window.dialogs.saveOffered, QStringLiteral("a.txt"));
        QCOMPARE(window.dialogs.saveTitle, QStringLiteral("Save Vantrel report file"));
        QVERIFY(window.dialogs.criticals.isEmpty());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({written}));
        const QByteArray bytes = readWhole(out.filePath(written));
        if (binary)
            QCOMPARE(bytes.size(), 3 * qsizetype(LONG_RECORD_SIZE));
        else
            QCOMPARE(bytes.count("---Report begin---"), 3); // the good reports only
        QCOMPARE(bytes.startsWith("KV"), binary);
    }

    // Saved under another name, the file node shows the new name, the caption follows, and the next
    // Save offers the new file itself; the status bar says what was written. Saved in place, cancelled
    // or failed, the node keeps its name.
    void saveUnderAnotherName_data()
    {
        QTest::addColumn<QString>("name"); // in the save folder; "" cancelled, "gone/" a missing folder
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("written");
        QTest::newRow("another name") << "b.txt" << 1 << "b.txt" << true;
        QTest::newRow("another form") << "a" << 2 << "a.kvb" << true;
        QTest::newRow("in place") << "a.txt" << 1 << "a.txt" << true;
        QTest::newRow("cancelled") << "" << 1 << "a.txt" << false;
        QTest::newRow("failed") << "gone/b.txt" << 1 << "a.txt" << false;
    }
    void saveUnderAnotherName()
    {
        QFETCH(QString, name);
        QFETCH(int, choice);
        QFETCH(QString, label);
        QFETCH(bool, written);
        open({a});
        select(0, 3);
        const QString target = name.isEmpty() ? QString() : window.filePath(name);
        const QString path = name.isEmpty() || !written ? a : window.filePath(label);
        window.dialogs.saveAnswer = {target, choice};
        auto* status = findNamed<QStatusBar>(window.get(), "statusBar");
        status->clearMessage();
        trigger(window.get(), "actionSave");
        QCOMPARE(window.dialogs.criticals.isEmpty(), name != "gone/b.txt");
        QCOMPARE(fileNode(*tree(), 0).label(), label);
        QCOMPARE(window->windowTitle(), "Kabview - " + label + "   4 / 4");
        QCOMPARE(status->currentMessage(), written ? "Written to " + path + ": 3 reports" : QString());
        QCOMPARE(fileNode(*tree(), 0)->hasUnsavedChanges(), false);

        // The next save goes where the last one went.
        window.dialogs.saveAnswer = {};
        trigger(window.get(), "actionSave");
        QCOMPARE(window.dialogs.saveOffered, path == a ? QStringLiteral("a.txt") : path);
        // What was written reads back whole.
        if (written) {
            open({path});
            QCOMPARE(fileNode(*tree(), 0).childCount(), 3);
        }
    }

    void saveFailures()
    {
        open({a});
        select(0);
        QTemporaryDir out;
        const QString old = out.filePath("old.txt");
        QVERIFY(writeWhole(old, "old content"));

        // Declining to replace an existing file writes nothing.
        window.dialogs.saveAnswer = {out.filePath("old"), 1};
        window.dialogs.questionAnswer = false;
        trigger(window.get(), "actionSave");
        QCOMPARE(window.dialogs.questions, 1);
        QCOMPARE(window.dialogs.messages[0].text, old + " already exists.\nDo you want to replace it?");
        QCOMPARE(window.dialogs.messages[0].buttons, QStringList({"Yes", "No"}));
        QCOMPARE(readWhole(old), QByteArray("old content"));

        // A folder that does not exist.
        window.dialogs.questionAnswer = true;
        window.dialogs.saveAnswer = {out.filePath("gone/new.txt"), 1};
        trigger(window.get(), "actionSave");
        QCOMPARE(window.dialogs.criticals.size(), 1);
        QCOMPARE(window.dialogs.criticals[0].title, QStringLiteral("Error"));
        // The box says which file and why, below its own words.
        QCOMPARE(window.dialogs.criticals[0].text,
                 "Can not save file\n" + out.filePath("gone/new.txt") + ": No such file or directory");

        // A disk that fills up: the file size limit stops the write half way; the old file stays.
        trigger(window.get(), "actionRussian");
        window.dialogs.saveAnswer = {old, 1};
        {
            const FileSizeLimit full(4096);
            QVERIFY(full.isSet());
            trigger(window.get(), "actionSave");
        }
        QCOMPARE(window.dialogs.criticals.size(), 2);
        QCOMPARE(window.dialogs.criticals[1].title, QString::fromUtf8("Ошибка"));
        QCOMPARE(window.dialogs.criticals[1].text, QString::fromUtf8("Невозможно сохранить файл\n") + old +
                                                       QString::fromUtf8(": Файл слишком велик"));
        // The question before it and the boxes' buttons speak the language too.
        const Message& replace = window.dialogs.messages[window.dialogs.messages.size() - 2];
        QCOMPARE(replace.text, old + QString::fromUtf8(" уже существует.\nЗаменить его?"));
        QCOMPARE(replace.buttons, QStringList({QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
        QCOMPARE(window.dialogs.messages.last().buttons, QStringList{QString::fromUtf8("ОК")});
        QCOMPARE(readWhole(old), QByteArray("old content"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.txt"}));
    }

    void printShowsTheReportText()
    {
        open({a});
        select(0, 0);
        QString docName, fileName;
        window.dialogs.onExec = [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
                docName = preview->printer()->docName();
                fileName = preview->printer()->outputFileName();
            }
            return 0;
        };
        trigger(window.get(), "actionPrint");
        QCOMPARE(window.dialogs.executed, QStringList({"QPrintPreviewDialog"}));
        // The job keeps the report's title; a PDF file is offered under the shown file's name.
        QCOMPARE(docName, QString::fromUtf8(REPORT_TITLE));
        QCOMPARE(fileName, window.filePath("a.pdf"));
    }

    void aboutBox()
    {
        QStringList shown;
        window.dialogs.onExec = [&](QDialog& dialog) {
            dialog.show();
            shown << dialog.windowTitle() << findNamed<QLabel>(&dialog, "aboutTitle")->text();
            dialog.hide();
            return 0;
        };
        trigger(window.get(), "actionAbout");
        trigger(window.get(), "actionRussian");
        trigger(window.get(), "actionAbout");
        QCOMPARE(shown, QStringList({"About", "Kabview      version: 1.12.0.0", "О программе",
                                     "Kabview      версия: 1.12.0.0"}));

        auto* about = findNamed<AboutDialog>(window.get(), "aboutDialog");
        auto* link = findNamed<QLabel>(about, "aboutMakerLink");
        QCOMPARE(about->size(), QSize(482, 192));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(link, &enter);
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), about->palette().color(QPalette::Link));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QVERIFY(!link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::black));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(window.dialogs.urls, QList<QUrl>({QUrl(MAKER_URL)}));

        about->show();
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
    }

    void dataTextKeys()
    {
        open({a});
        select(0, 0);
        auto* text = findNamed<DataTextView>(window.get(), "dataText");
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); // not Ctrl alone
        QVERIFY(!text->hasSelection());
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text->selectedText(), text->text());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier); // copies, the text stays
        QCOMPARE(QGuiApplication::clipboard()->text(), text->text());
        QVERIFY(!text->text().isEmpty());
    }

    // The mouse selects from where it was pressed to where it is let go, across lines, as in a text
    // editor; Ctrl+C copies what is selected.
    void dataTextMouseSelection()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        open({a});
        select(0, 0);
        auto* text = findNamed<DataTextView>(window.get(), "dataText");
        const QStringList lines = dataLines(window.get());
        const int height = text->fontMetrics().height();
        const QPoint start(3, 4 + height / 2);            // before the first line's first character
        const QPoint end(3, 4 + 2 * height + height / 2); // before the third line's
        QTest::mousePress(text->viewport(), Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, end, text->viewport()->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &move);
        QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, end);
        QCOMPARE(text->selectedText(), lines.at(0) + '\n' + lines.at(1) + '\n');
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.at(0) + '\n' + lines.at(1) + '\n');
        // Selecting another node starts with nothing selected.
        select(0, 1);
        QVERIFY(!text->hasSelection());
    }

    // Pictures are drawn at the size of their page; a resize redraws them only while one is shown.
    void picturesFitTheirPage()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto picture = [this](const char* name) {
            return findNamed<PictureView>(window.get(), QLatin1String(name))->picture();
        };
        const auto page = [this](const char* name) {
            return findNamed<QWidget>(window.get(), QLatin1String(name));
        };
        pages()->setCurrentIndex(1);
        QCOMPARE(picture("pictureWireMap").size(), page("tabWireMap")->size());
        // kabview-cli png draws at this size by default: the window's pages at its designed size.
        QCOMPARE(page("tabWireMap")->size(), QSize(DESIGNED_PAGE_SIZE.width, DESIGNED_PAGE_SIZE.height));
        window->resize(window->size() + QSize(40, 30));
        QTRY_COMPARE(picture("pictureWireMap").size(), page("tabWireMap")->size());
        const QSize before = picture("pictureWireMap").size();

        pages()->setCurrentIndex(0);
        window->resize(window->size() + QSize(40, 30));
        QTRY_COMPARE(page("tabData")->size(), before + QSize(40, 30));
        QCOMPARE(picture("pictureWireMap").size(), before);
        pages()->setCurrentIndex(1);
        QCOMPARE(picture("pictureWireMap").size(), before + QSize(40, 30));
        pages()->setCurrentIndex(3);
        QCOMPARE(picture("pictureNext").size(), page("tabNext")->size());
    }

    // Files are read in the background: the busy cursor and the progress in the status bar while
    // they are, Esc cancels rather than ending the program, and the file says why it has no reports.
    void escapeCancelsLoading_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("errorEntries"); // what a.txt, with its broken report, says once read
        QTest::newRow("English") << "actionEnglish"
                                 << "Reading files: %1 of 1.0 MiB"
                                 << "cancelled"
                                 << "error entries: 1";
        QTest::newRow("Russian") << "actionRussian" << QString::fromUtf8("Чтение файлов: %1 из 1,0 МиБ")
                                 << QString::fromUtf8("отменено")
                                 << QString::fromUtf8("записей с ошибкой: 1");
    }
    void escapeCancelsLoading()
    {
        QFETCH(QString, language);
        QFETCH(QString, progress);
        QFETCH(QString, reason);
        QFETCH(QString, errorEntries);
        trigger(window.get(), language);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QString big = window.write("big.txt", QByteArray(1 << 20, ' ') + fixture::textReport("000001"));
        window.dialogs.openAnswer = {big, a};
        trigger(window.get(), "actionOpen");
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        const QString shown = findNamed<QStatusBar>(window.get(), "statusBar")->currentMessage();
        QVERIFY2(shown.startsWith(progress.section(QLatin1Char('%'), 0, 0)) &&
                     shown.endsWith(progress.section(QLatin1Char('1'), 1, -1)),
                 qPrintable(shown));

        QTest::keyClick(tree(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QVERIFY(waitForFiles(window.get()));
        ReportTree* t = tree();
        QCOMPARE(fileNodeCount(*t), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(fileNode(*t, i)->childCount(), 0);
            // Why first; the counts follow.
            QCOMPARE(fileNode(*t, i)->toolTip(0).section('\n', 0, 0), reason);
        }
        QCOMPARE(selectedNode(*t), fileNode(*t, 0));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(findNamed<QStatusBar>(window.get(), "statusBar")->currentMessage().isEmpty());
        QCOMPARE(int(RecordPool::recordsAlive()), 0);

        // Loaded again, the files are whole; Esc then ends the program as always.
        open({big, a});
        QCOMPARE(childTexts(fileNode(*t, 0)), QStringList({"№1"}));
        QCOMPARE(fileNode(*t, 1)->childCount(), 4);
        QCOMPARE(fileNode(*t, 1)->ownToolTip(), errorEntries);
        QCOMPARE(int(RecordPool::recordsAlive()), 4);
        QTest::keyClick(tree(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Only the page shown is drawn, once for each selection; the others are drawn when shown.
    void pagesAreDrawnWhenShown()
    {
        const QString b = window.write("b.txt", fixture::textReport("000001"));
        defaultSettings();
        open({a, b});
        const auto picture = [this](const char* name) {
            return findNamed<PictureView>(window.get(), QLatin1String(name))->picture();
        };
        pages()->setCurrentIndex(3);
        const QImage next = picture("pictureNext");
        QVERIFY(!next.isNull());
        const qint64 lengthBefore = picture("pictureLength").cacheKey();
        pages()->setCurrentIndex(0);
        pages()->setCurrentIndex(3);
        QCOMPARE(picture("pictureNext").cacheKey(), next.cacheKey()); // kept, not drawn again

        select(1);
        QVERIFY(picture("pictureNext").cacheKey() != next.cacheKey()); // shown: drawn again
        QCOMPARE(picture("pictureLength").cacheKey(), lengthBefore);   // hidden: not drawn
        pages()->setCurrentIndex(2);
        const Presenter shown(shownReports(tree()->document(), fileNode(*tree(), 1)->childNode(0)),
                              Evaluation{}, interfaceTexts(Language::English), systemDecimalSeparator());
        const QImage length = picture("pictureLength");
        QCOMPARE(length, shown.picture(PictureKind::Length, length.size(), length.height()));
    }

    // The lines of a big node are counted in slices while the window goes on; counted, the text is
    // the same as the one built at once.
    void bigNodeTextFillsIn()
    {
        QByteArray reports;
        for (int i = 0; i < 700; ++i)
            reports += fixture::textReport("000700");
        defaultSettings();
        open({window.write("big.txt", reports)});
        TreeItem file = fileNode(*tree(), 0);
        QCOMPARE(file->childCount(), 700);
        const Presenter whole(shownReports(tree()->document(), file), Evaluation{},
                              interfaceTexts(Language::English), systemDecimalSeparator());
        const QString expected = whole.dataTextLines().join(QLatin1Char('\n'));
        select(0, 0);
        select(0);
        const auto* page = findNamed<DataPage>(window.get(), "tabData");
        QVERIFY(QTest::qWaitFor([page] { return !page->isFilling(); }, 20000));
        QCOMPARE(findNamed<DataTextView>(window.get(), "dataText")->lineCount(),
                 std::uint64_t(whole.dataTextLines().size()));
        QCOMPARE(shownDataText(), expected);

        // A file removed while its text fills in behind another page: the filling ends with it.
        select(0, 0);
        select(0);
        pages()->setCurrentIndex(1);
        trigger(window.get(), "actionDelete");
        QCOMPARE(fileNodeCount(*tree()), 0);
        QTest::qWait(100);
        QVERIFY(!findNamed<DataPage>(window.get(), "tabData")->isFilling());
    }

    // The picture of a node of a thousand reports and more is drawn on a worker thread from copies
    // of its records: its empty frame at once, then the same picture as drawn in one go; a later
    // selection's picture is never replaced by an earlier one's, and a node deleted meanwhile
    // takes nothing with it.
    void bigNodePictureDrawnAside()
    {
        QByteArray reports;
        for (int i = 0; i < 1200; ++i)
            reports += fixture::textReport("001200");
        defaultSettings();
        open({window.write("big.txt", reports)});
        auto* page = findNamed<PicturePage>(window.get(), "tabLength");
        const auto pictureOf = [this, page](TreeItem node) {
            const Presenter shown(shownReports(tree()->document(), node), Evaluation{},
                                  interfaceTexts(Language::English), systemDecimalSeparator());
            return shown.picture(PictureKind::Length, page->size(), page->height(),
                                 page->devicePixelRatioF());
        };
        const auto settled = [page] {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            return !page->isDrawing();
        };
        TreeItem file = select(0);
        pages()->setCurrentIndex(2);
        QVERIFY(page->isDrawing());
        const QImage frame = page->picture();
        QVERIFY(QTest::qWaitFor(settled));
        QCOMPARE(page->picture(), pictureOf(file));
        QVERIFY(page->picture() != frame);

        select(0, 3);
        select(0);
        QVERIFY(page->isDrawing());
        TreeItem report = select(0, 5); // a small node: drawn at once
        QVERIFY(!page->isDrawing());
        QVERIFY(QTest::qWaitFor(settled));
        QCOMPARE(page->picture(), pictureOf(report));

        select(0);
        QVERIFY(page->isDrawing());
        deleteSelected();
        QCOMPARE(fileNodeCount(*tree()), 0);
        QVERIFY(QTest::qWaitFor(settled));
        QCOMPARE(page->picture(), pictureOf(TreeItem()));
    }

    // The detailed plots of a file node of a few dozen reports are drawn on a worker thread too: the
    // window answers meanwhile, and the plots come as drawn in one go.
    void detailedPlotsDrawnAside()
    {
        QByteArray reports;
        for (int i = 0; i < 40; ++i)
            reports += fixture::textReport("000040");
        defaultSettings();
        open({window.write("forty.txt", reports)});
        trigger(window.get(), "actionDetailedPlots");
        auto* page = findNamed<PicturePage>(window.get(), "tabNext");
        TreeItem file = select(0);
        pages()->setCurrentIndex(3);
        QVERIFY(page->isDrawing());
        QVERIFY(QTest::qWaitFor([page] {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            return !page->isDrawing();
        }));
        const Presenter shown(shownReports(tree()->document(), file), Evaluation{},
                              interfaceTexts(Language::English), systemDecimalSeparator());
        QCOMPARE(page->picture(),
                 shown.detailedPicture(PictureKind::Next, page->size(), page->devicePixelRatioF(),
                                       detailedPlotTexts(Language::English)));
        select(0, 2); // one report: drawn at once
        QVERIFY(!page->isDrawing());
    }

    // The Report page shows the report's pages one below the other, each whole in the view, and
    // scrolls to the last one; it paints only the pages in sight.
    void reportPagesInSight()
    {
        QByteArray reports;
        for (int i = 0; i < 30; ++i)
            reports += fixture::textReport("000030");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        open({window.write("pages.txt", reports)});
        select(0);
        pages()->setCurrentIndex(5);
        auto* view = findNamed<ReportPagesView>(window.get(), "reportPreview");
        QVERIFY(view->pageCount() > 1);
        const QPoint middle = view->viewport()->rect().center();
        QCOMPARE(view->pageAt(middle), 0);
        QCOMPARE(view->pageAt(QPoint(2, 2)), -1); // beside the page
        const QImage shown = view->viewport()->grab().toImage();
        QCOMPARE(shown.pixelColor(middle.x(), 30), QColor(Qt::white));
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QCOMPARE(view->pageAt(middle), view->pageCount() - 1);
    }

    void escapeClosesTheWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClick(tree(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestWindow)
#include "texts/UserLocale.h"
#include "tst_window.moc"
