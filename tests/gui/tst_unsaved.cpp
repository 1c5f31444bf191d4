// No tree edit is lost without a word: Open, a drop, Esc, Ctrl+Q and closing the window ask first when
// a file has unsaved changes, and each answer does what it says; with nothing unsaved nothing is asked.
// The real main window under the offscreen platform, with the window.dialogs answered in advance.

#include "gui/MainWindow.h"
#include "gui/tree/ReportTree.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"

#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

enum Answer
{
    SAVE,
    DISCARD,
    CANCEL,
    NOT_ASKED
};

QStringList fileNames(const ReportTree& tree)
{
    QStringList names;
    for (int i = 0; i < fileNodeCount(tree); ++i)
        names.append(fileNode(tree, i)->label());
    return names;
}

} // namespace

class TestUnsaved : public QObject
{
    Q_OBJECT

    WindowFixture window; // with a new folder for each test: saved files start anew
    QString a, b, c;

    ReportTree* tree() const { return window.tree(); }

    // Deletes the first report of the file at `file`, as the Delete item does.
    void deleteFirstReport(int file)
    {
        tree()->setSelectedNode(fileNode(*tree(), file)->childNode(0));
        trigger(window.get(), "actionDelete");
    }

    // Does what `action` names; whether the window is still open is for the caller to see.
    void run(const QString& action)
    {
        if (action == "open") {
            window.dialogs.openAnswer = {c};
            trigger(window.get(), "actionOpen");
        } else if (action == "drop") {
            QVERIFY(dropFiles(window.get(), {c}));
        } else if (action == "escape") {
            QTest::keyClick(tree(), Qt::Key_Escape);
        } else if (action == "ctrl+q") {
            QTest::keyClick(tree(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            window->close();
        }
    }

private slots:
    void init()
    {
        QVERIFY(window.start(true));
        a = window.write("a.txt", fixture::textReport("000101") + fixture::textReport("000102"));
        b = window.write("b.txt", fixture::textReport("000201") + fixture::textReport("000202"));
        c = window.write("c.txt", fixture::textReport("000301"));
        QVERIFY(dropFiles(window.get(), {a, b}));
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(fileNames(*tree()), QStringList({"a.txt", "b.txt"}));
    }

    void cleanup()
    {
        QCOMPARE(window.finish(), 0); // the window took every record with it
    }

    void askedBeforeTheTreeOrTheWindowGoes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        for (const char* action : {"open", "drop", "escape", "ctrl+q", "close"}) {
            QTest::addRow("%s, save", action) << action << int(SAVE);
            QTest::addRow("%s, discard", action) << action << int(DISCARD);
            QTest::addRow("%s, cancel", action) << action << int(CANCEL);
            QTest::addRow("%s, nothing unsaved", action) << action << int(NOT_ASKED);
        }
    }

    void askedBeforeTheTreeOrTheWindowGoes()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        const bool closing = action != "open" && action != "drop";
        if (answer != NOT_ASKED) {
            deleteFirstReport(1);
            deleteFirstReport(0);
        } else {
            // An edit undone leaves nothing unsaved.
            deleteFirstReport(0);
            trigger(window.get(), "actionUndo");
        }
        window.dialogs.answers = {answer};
        window.dialogs.saveAnswers = {{window.filePath("a-saved"), 1}, {window.filePath("b-saved"), 1}};

        run(action);

        if (answer == NOT_ASKED) {
            QVERIFY(window.dialogs.messages.isEmpty());
        } else {
            QTRY_COMPARE(window.dialogs.messages.size(), 1);
            const Message& asked = window.dialogs.messages[0];
            QCOMPARE(asked.kind, Message::Kind::Question);
            QCOMPARE(asked.title, QStringLiteral("Kabview"));
            QCOMPARE(asked.text, QStringLiteral("Changes to these files are not saved:\na.txt\nb.txt\n\n"
                                                "Save them before going on?"));
            QCOMPARE(asked.buttons, QStringList({"Save", "Discard", "Cancel"}));
            QCOMPARE(asked.defaultButton, int(SAVE));
            QCOMPARE(asked.escapeButton, int(CANCEL));
        }
        // Save writes each changed file through the Save dialog, as Save does, and goes on.
        if (answer == SAVE) {
            QCOMPARE(window.dialogs.savesOffered, QStringList({"a.txt", "b.txt"}));
            // Each holds the one report its file node kept.
            for (const char* kept : {"a-saved.txt:000102", "b-saved.txt:000202"}) {
                const QStringList parts = QString::fromLatin1(kept).split(QLatin1Char(':'));
                const QByteArray saved = readWhole(window.filePath(parts[0]));
                QCOMPARE(saved.count("---Report begin---"), 1);
                QVERIFY(saved.contains("[Vantrel " + parts[1].toLatin1() + "]"));
            }
        } else {
            QVERIFY(window.dialogs.savesOffered.isEmpty());
        }
        // Cancel changes nothing; every other answer goes on.
        const bool goesOn = answer != CANCEL;
        if (closing) {
            QCOMPARE(window->isVisible(), !goesOn);
        } else {
            QTRY_COMPARE(fileNames(*tree()), goesOn ? QStringList{"c.txt"} : QStringList({"a.txt", "b.txt"}));
            QVERIFY(waitForFiles(window.get()));
            QCOMPARE(window.dialogs.openTitle.isEmpty(), action == "open" ? !goesOn : true);
        }
        if (answer == CANCEL) {
            QCOMPARE(fileNode(*tree(), 0)->childCount(), 1);
            QVERIFY(fileNode(*tree(), 0)->hasUnsavedChanges() && fileNode(*tree(), 1)->hasUnsavedChanges());
        }
        // The files on disk are only ever written by Save.
        QCOMPARE(readWhole(a), fixture::textReport("000101") + fixture::textReport("000102"));
    }

    // A Save dialog cancelled, or a file that could not be written, stops it all; the files saved by
    // then stay saved.
    void savingStops_data()
    {
        QTest::addColumn<QString>("second"); // where the second file is saved; empty: cancelled
        QTest::addColumn<int>("errors");
        QTest::newRow("second Save dialog cancelled") << QString() << 0;
        QTest::newRow("second file not written") << "missing/b" << 1;
    }

    void savingStops()
    {
        QFETCH(QString, second);
        QFETCH(int, errors);
        deleteFirstReport(0);
        deleteFirstReport(1);
        window.dialogs.answers = {SAVE};
        window.dialogs.saveAnswers = {{window.filePath("a-saved"), 1},
                                      {second.isEmpty() ? QString() : window.filePath(second), 1}};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(window.dialogs.criticals.size(), errors);
        QVERIFY(!fileNode(*tree(), 0)->hasUnsavedChanges());
        QVERIFY(fileNode(*tree(), 1)->hasUnsavedChanges());
        // Asked again, only the file still unsaved is named.
        window.dialogs.answers = {CANCEL};
        QVERIFY(!window->close());
        QCOMPARE(
            window.dialogs.messages.last().text,
            QStringLiteral("Changes to these files are not saved:\nb.txt\n\nSave them before going on?"));
    }

    // Save from the menu clears a file's unsaved changes; its changed mark stays.
    void saveClearsTheUnsavedChanges()
    {
        deleteFirstReport(0);
        tree()->setSelectedNode(fileNode(*tree(), 0));
        window.dialogs.saveAnswer = {window.filePath("saved"), 1};
        trigger(window.get(), "actionSave");
        QVERIFY(!fileNode(*tree(), 0)->hasUnsavedChanges());
        QCOMPARE(fileNode(*tree(), 0)->imageIndex(), IMAGE_CHANGED);
        QVERIFY(window->close());
        QVERIFY(window.dialogs.messages.isEmpty());
    }

    // The question speaks the interface language, its buttons too.
    void askedInRussian()
    {
        trigger(window.get(), "actionRussian");
        deleteFirstReport(1);
        window.dialogs.answers = {CANCEL};
        trigger(window.get(), "actionOpen");
        QCOMPARE(window.dialogs.messages.size(), 1);
        QCOMPARE(window.dialogs.messages[0].text,
                 QString::fromUtf8(
                     "Изменения в этих файлах не сохранены:\nb.txt\n\nСохранить их, прежде чем продолжить?"));
        QCOMPARE(window.dialogs.messages[0].buttons,
                 QStringList({QString::fromUtf8("Сохранить"), QString::fromUtf8("Не сохранять"),
                              QString::fromUtf8("Отмена")}));
    }
};

QTEST_MAIN(TestUnsaved)
#include "tst_unsaved.moc"
