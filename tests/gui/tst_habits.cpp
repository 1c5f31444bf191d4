// The keyboard habits of a desktop program in the real window: menu mnemonics in both languages,
// F1 for the manual, the mark of the current language, Ctrl+Q, and the print preview's title.

#include "gui/MainWindow.h"
#include "gui/ManualWindow.h"
#include "gui/common/Mnemonics.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Widgets.h"

#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// A window with its own settings in `language`, shown and active.
std::unique_ptr<MainWindow> shownWindow(FakeDialogs& dialogs, const QTemporaryDir& dir, const char* language)
{
    QFile settings(dir.filePath("Kabview.ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(QByteArray("[Program]\nLanguage=") + language + "\n");
    settings.close();
    auto window = std::make_unique<MainWindow>(dialogs, WindowOptions{dir.path()});
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

// The letter after the mnemonic mark of `caption`, lower case; none when it has none.
QChar mnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// Every item of `actions` has a mnemonic, none twice; submenus too. Says which failed.
QString mnemonicsProblem(const QList<QAction*>& actions)
{
    QSet<QChar> seen;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QChar letter = mnemonicOf(action->text());
        if (letter.isNull())
            return action->text() + " has no mnemonic";
        if (seen.contains(letter))
            return action->text() + " repeats " + letter;
        seen.insert(letter);
        if (action->menu())
            if (const QString problem = mnemonicsProblem(action->menu()->actions()); !problem.isEmpty())
                return problem;
    }
    return {};
}

} // namespace

class TestHabits : public QObject
{
    Q_OBJECT
private slots:
    // Alt and a menu's letter opens it, in either language; every item of every menu has a letter
    // of its own.
    void mnemonics_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F, File") << "English" << int(Qt::Key_F) << "menuFile";
        QTest::newRow("Alt+E, Edit") << "English" << int(Qt::Key_E) << "menuEdit";
        QTest::newRow("Alt+V, View") << "English" << int(Qt::Key_V) << "menuView";
        QTest::newRow("Alt+H, Help") << "English" << int(Qt::Key_H) << "menuHelp";
        QTest::newRow("Alt+Ф, Файл") << "Russian" << 0x0424 << "menuFile";
        QTest::newRow("Alt+П, Правка") << "Russian" << 0x041F << "menuEdit";
        QTest::newRow("Alt+В, Вид") << "Russian" << 0x0412 << "menuView";
        QTest::newRow("Alt+О, Помощь") << "Russian" << 0x041E << "menuHelp";
    }
    void mnemonics()
    {
        QFETCH(QString, language);
        QFETCH(int, key);
        QFETCH(QString, menu);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        const auto window = shownWindow(dialogs, dir, language.toLatin1().constData());
        const QString problem = mnemonicsProblem(window->menuBar()->actions());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        auto* opened = findNamed<QMenu>(window.get(), menu);
        QVERIFY(!opened->isVisible());
        // The key with its text, as a keyboard of that language gives it (Cyrillic has no ASCII).
        QTest::sendKeyEvent(QTest::Click, window.get(), Qt::Key(key), QString(QChar(key)).toLower(),
                            Qt::AltModifier);
        QTRY_VERIFY(opened->isVisible());
        opened->close();
    }

    // The Language menu marks the language of the interface, at start and after each choice.
    void languageMark_data()
    {
        QTest::addColumn<QString>("started");
        QTest::addColumn<QStringList>("chosen"); // the items triggered, in turn
        QTest::addColumn<bool>("englishMarked");
        QTest::newRow("English at start") << "English" << QStringList{} << true;
        QTest::newRow("Russian at start") << "Russian" << QStringList{} << false;
        QTest::newRow("Russian chosen") << "English" << QStringList{"actionRussian"} << false;
        QTest::newRow("English chosen back") << "Russian" << QStringList{"actionEnglish"} << true;
        QTest::newRow("English chosen twice")
            << "English" << QStringList{"actionEnglish", "actionEnglish"} << true;
        QTest::newRow("an unknown language") << "Klingon" << QStringList{} << true;
    }
    void languageMark()
    {
        QFETCH(QString, started);
        QFETCH(QStringList, chosen);
        QFETCH(bool, englishMarked);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        const auto window = shownWindow(dialogs, dir, started.toLatin1().constData());
        for (const QString& item : chosen)
            trigger(window.get(), item);
        auto* english = findNamed<QAction>(window.get(), "actionEnglish");
        auto* russian = findNamed<QAction>(window.get(), "actionRussian");
        QVERIFY(english->isCheckable() && russian->isCheckable());
        QCOMPARE(english->isChecked(), englishMarked);
        QCOMPARE(russian->isChecked(), !englishMarked);
    }

    // F1 opens the manual beside the window, its title and button in the interface language; the
    // window goes on answering; Esc closes the manual, not the program.
    void f1OpensTheManual_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << "English"
                                 << "Kabview manual"
                                 << "Close"
                                 << QStringList{"NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "SEE ALSO"}
                                 << "kabview - view, check and print the reports";
        QTest::newRow("Russian") << "Russian" << QString::fromUtf8("Руководство Kabview")
                                 << QString::fromUtf8("Закрыть")
                                 << QStringList{"НАЗВАНИЕ", "ОБЗОР", "ОПИСАНИЕ", "КЛАВИШИ", "СМОТРИТЕ ТАКЖЕ"}
                                 << "kabview - просмотр, проверка и печать отчётов";
    }
    void f1OpensTheManual()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, close);
        QFETCH(QStringList, headings);
        QFETCH(QString, name);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        const auto window = shownWindow(dialogs, dir, language.toLatin1().constData());
        QTest::keyClick(window.get(), Qt::Key_F1);
        auto* manual = findNamed<QDialog>(window.get(), "manualWindow");
        QTRY_VERIFY(manual->isVisible());
        QVERIFY(!manual->isModal());
        QCOMPARE(manual->windowTitle(), title);
        QCOMPARE(findNamed<QPushButton>(manual, "manualClose")->text(), close);
        const QString text = findNamed<QTextBrowser>(manual, "manualText")->toPlainText();
        for (const QString& heading : headings)
            QVERIFY2(text.contains(QLatin1Char('\n') + heading + QLatin1Char('\n')), qPrintable(heading));
        QVERIFY2(text.contains(name), qPrintable(text.left(400)));
        // Headings are bold, not overstruck letters.
        QVERIFY(!text.contains(QChar('\b')));
        QVERIFY(findNamed<QTextBrowser>(manual, "manualText")->toHtml().contains("font-weight"));

        // The offscreen platform may hand the activation back to the main window; a desktop's
        // window manager leaves it with the manual.
        QApplication::setActiveWindow(manual);
        QTRY_COMPARE(QApplication::activeWindow(), manual);
        QTest::keyClick(manual, Qt::Key_Escape);
        QTRY_VERIFY(!manual->isVisible());
        QVERIFY(window->isVisible());
    }

    // The manual in each language names every item of the menus and of the tree's pop-up menus as
    // the window in that language captions it (the standards are the cabling standards' own names),
    // so that it says everything the window does.
    void manualNamesEveryMenuItem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addRow("English") << "English";
        QTest::addRow("Russian") << "Russian";
    }
    void manualNamesEveryMenuItem()
    {
        QFETCH(QString, language);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        const auto window = shownWindow(dialogs, dir, language.toLatin1().constData());
        const Language shown = language == "Russian" ? Language::Russian : Language::English;
        ManualWindow manual;
        manual.showIn(shown);
        // One line of words, the hyphens of the typesetter as typed.
        QString text = manual.text().simplified();
        text.replace(QChar(0x2010), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
        // Undo and Redo name the edit they take back; the manual names the items.
        const QStringList undoAndRedo{loadText("MENU_UNDO", shown), loadText("MENU_REDO", shown)};
        QStringList missing;
        int items = 0;
        for (const QAction* action : window->findChildren<QAction*>()) {
            if (action->isSeparator() || action->text().isEmpty() ||
                action->objectName().startsWith(QLatin1String("actionStandard")))
                continue;
            QString caption = withoutMnemonic(action->text());
            caption.remove(QChar(0x2026));
            for (const QString& word : undoAndRedo)
                if (caption.startsWith(word))
                    caption = word;
            ++items;
            if (!text.contains(caption))
                missing << caption;
        }
        QVERIFY(items >= 25);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Ctrl+Q ends the program as Exit does, and so does Esc.
    void ctrlQQuits_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void ctrlQQuits()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        const auto window = shownWindow(dialogs, dir, "English");
        QTest::keyClick(window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!window->isVisible());
    }

    // The print preview's title follows the interface language.
    void printPreviewTitle_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "English"
                                 << "Print preview";
        QTest::newRow("Russian") << "Russian" << QString::fromUtf8("Предварительный просмотр");
    }
    void printPreviewTitle()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        QString shown;
        dialogs.onExec = [&shown](QDialog& dialog) {
            if (qobject_cast<QPrintPreviewDialog*>(&dialog))
                shown = dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        const auto window = shownWindow(dialogs, dir, language.toLatin1().constData());
        trigger(window.get(), "actionPrint");
        QCOMPARE(shown, title);
    }
};

QTEST_MAIN(TestHabits)
#include "tst_habits.moc"
