// The settings file as the real main window reads it at start and writes it at close, and the
// settings object between the two.

#include "base/Version.h"
#include "gui/MainWindow.h"
#include "gui/ScreenFit.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Widgets.h"

#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <random>

using namespace kv;
using namespace kv::test;

namespace {

// The standard items checked, by their index.
QList<int> checkedStandards(const QObject* window)
{
    QList<int> checked;
    for (int i = 0; i < STANDARD_COUNT; ++i)
        if (findNamed<QAction>(window, QStringLiteral("actionStandard%1").arg(i))->isChecked())
            checked.append(i);
    return checked;
}

bool checked(const QObject* window, const char* action)
{
    return findNamed<QAction>(window, QLatin1String(action))->isChecked();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void noFileStartsWithDefaultsAndWritesNothing()
    {
        QTemporaryDir dir;
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        QCOMPARE(caption(findNamed<QMenu>(&window, "menuFile")), QStringLiteral("File"));
        QVERIFY(checked(&window, "actionFourPairs") && !checked(&window, "actionTwoPairs"));
        QCOMPARE(checkedStandards(&window), QList<int>({0}));

        // "%USERPROFILE%" opens the dialog in the home folder; the tester's address is the default.
        trigger(&window, "actionOpen");
        QCOMPARE(dialogs.openFolder, QDir::homePath());
        QString address;
        dialogs.onExec = [&](QDialog& dialog) {
            address = findNamed<QLineEdit>(&dialog, "addressEdit")->text();
            return QDialog::Rejected;
        };
        trigger(&window, "actionOptions");
        QCOMPARE(address, QStringLiteral("192.168.0.100"));

        QVERIFY(window.close());
        QVERIFY(!QFile::exists(dir.filePath("Kabview.ini")));
        QVERIFY(dialogs.criticals.isEmpty());
    }

    void valuesRead_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<int>("standard");
        QTest::addColumn<bool>("pairs4");
        QTest::newRow("above 7") << QByteArray("Standard=9") << 7 << true;
        QTest::newRow("below 0") << QByteArray("Standard=-2") << 0 << true;
        QTest::newRow("hexadecimal 0x") << QByteArray("Standard=0x3") << 3 << true;
        QTest::newRow("hexadecimal $") << QByteArray("standard=$5") << 5 << true;
        QTest::newRow("hexadecimal 0X, large") << QByteArray("STANDARD=0X1F") << 7 << true;
        QTest::newRow("no integer") << QByteArray("Standard=abc") << 0 << true;
        QTest::newRow("digits then text") << QByteArray("Standard=4x") << 0 << true;
        QTest::newRow("beyond 32 bits") << QByteArray("Standard=99999999999") << 0 << true;
        QTest::newRow("2-pair") << QByteArray("Pairs4=0\nStandard=6") << 6 << false;
        QTest::newRow("pairs yes is no integer") << QByteArray("Pairs4=yes") << 0 << true;
    }
    void valuesRead()
    {
        QFETCH(QByteArray, program);
        QFETCH(int, standard);
        QFETCH(bool, pairs4);
        QTemporaryDir dir;
        const QByteArray content = "[Program]\n" + program + "\n";
        const QString path = dir.filePath("Kabview.ini");
        QVERIFY(writeWhole(path, content));

        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        QCOMPARE(checkedStandards(&window), QList<int>({standard}));
        QCOMPARE(checked(&window, "actionFourPairs"), pairs4);
        QCOMPARE(checked(&window, "actionTwoPairs"), !pairs4);
        // A corrected value is no change: the file keeps what it held.
        QVERIFY(window.close());
        QCOMPARE(readWhole(path), content);
    }

    // "english" starts in English but stays in the file until some setting changes; then all six
    // keys are in the file, the rest of it kept byte for byte.
    void changeWritesAllKeysAndKeepsTheRest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kabview.ini");
        const QByteArray original = "; the tester's settings\n"
                                    "[Other]\n"
                                    "Key=C:\\folder;x \xe9\n"
                                    "[program]\n"
                                    "language=english\n"
                                    "LastSavePath=D:\\Reports\\\xc2\xb9;2\n"
                                    "Extra=kept\n"
                                    "Standard=9\n";
        QVERIFY(writeWhole(path, original));

        FakeDialogs dialogs;
        {
            MainWindow window(dialogs, WindowOptions{dir.path()});
            QCOMPARE(caption(findNamed<QMenu>(&window, "menuEdit")), QStringLiteral("Edit"));
            QVERIFY(window.close());
            QCOMPARE(readWhole(path), original);
        }

        MainWindow window(dialogs, WindowOptions{dir.path()});
        trigger(&window, "actionFourPairs"); // already checked: still a change
        QVERIFY(window.close());
        // The corrected values replace theirs in their lines; the lacking keys follow the last one.
        QCOMPARE(readWhole(path), QByteArray("; the tester's settings\n"
                                             "[Other]\n"
                                             "Key=C:\\folder;x \xe9\n"
                                             "[program]\n"
                                             "language=English\n"
                                             "LastSavePath=D:\\Reports\\\xc2\xb9;2\n"
                                             "Extra=kept\n"
                                             "Standard=7\n"
                                             "LastOpenPath=%USERPROFILE%\n"
                                             "LastIP=192.168.0.100\n"
                                             "Pairs4=1\n"));
    }

    // The window goes back where it was when it closed, as large, its tree panel as wide; the keys
    // come after the six in the same form.
    void windowPlacementRemembered()
    {
        QTemporaryDir dir;
        FakeDialogs dialogs;
        {
            MainWindow window(dialogs, WindowOptions{dir.path()});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(30, 40);
            window.resize(700, 500);
            findNamed<QSplitter>(&window, "mainSplitter")->setSizes({250, 446});
            QVERIFY(window.close());
        }
        QCOMPARE(
            readWhole(dir.filePath("Kabview.ini")),
            QByteArray("[Program]\nLanguage=English\nLastOpenPath=%USERPROFILE%\nLastSavePath=%USERPROFILE%\n"
                       "LastIP=192.168.0.100\nPairs4=1\nStandard=0\nWindowLeft=30\nWindowTop=40\n"
                       "WindowWidth=700\nWindowHeight=500\nWindowMaximized=0\nTreeWidth=250\n"));

        MainWindow window(dialogs, WindowOptions{dir.path()});
        QCOMPARE(window.pos(), QPoint(30, 40));
        QCOMPARE(window.size(), QSize(700, 500));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(findNamed<QSplitter>(&window, "mainSplitter")->sizes().value(0), 250);
        // Back where it was, nothing is written.
        QFile::remove(dir.filePath("Kabview.ini"));
        QVERIFY(window.close());
        QVERIFY(!QFile::exists(dir.filePath("Kabview.ini")));
    }

    // A place kept from other or larger screens never puts the window out of sight; a maximised
    // window comes back maximised, and keeps the place it goes back to.
    void restoredWithinTheScreen_data()
    {
        QTest::addColumn<QRect>("kept");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("on the screen") << QRect(20, 30, 600, 400) << false;
        QTest::newRow("beyond the right and bottom") << QRect(5000, 5000, 600, 400) << false;
        QTest::newRow("beyond the left and top") << QRect(-3000, -50, 600, 400) << false;
        QTest::newRow("larger than the screen") << QRect(-10, -10, 3000, 2000) << false;
        QTest::newRow("maximised") << QRect(20, 30, 600, 400) << true;
    }

    void restoredWithinTheScreen()
    {
        QFETCH(QRect, kept);
        QFETCH(bool, maximized);
        QTemporaryDir dir;
        const QByteArray program = QStringLiteral("[Program]\nWindowLeft=%1\nWindowTop=%2\nWindowWidth=%3\n"
                                                  "WindowHeight=%4\nWindowMaximized=%5\nTreeWidth=200\n")
                                       .arg(kept.left())
                                       .arg(kept.top())
                                       .arg(kept.width())
                                       .arg(kept.height())
                                       .arg(int(maximized))
                                       .toLatin1();
        QVERIFY(writeWhole(dir.filePath("Kabview.ini"), program));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        const QRect screen = window.screen()->availableGeometry();
        QCOMPARE(window.isMaximized(), maximized);
        if (!maximized) {
            const QRect frame(window.pos(), window.size());
            QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(frame.x())
                                                            .arg(frame.y())
                                                            .arg(frame.width())
                                                            .arg(frame.height())));
            if (screen.contains(kept))
                QCOMPARE(frame, kept);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
        if (maximized) // the place to go back to stays
            QVERIFY(readWhole(dir.filePath("Kabview.ini")).contains("WindowLeft=20\nWindowTop=30\n"));
    }

    void screenFit_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
        QTest::newRow("mostly on the second screen")
            << QRect(1500, 100, 400, 300) << QRect(1400, 100, 400, 300);
        QTest::newRow("on no screen: the first") << QRect(-5000, 9000, 300, 200) << QRect(0, 600, 300, 200);
        QTest::newRow("larger than its screen") << QRect(1200, -20, 900, 700) << QRect(1000, 0, 800, 600);
        QTest::newRow("across both: the one it covers most")
            << QRect(900, 10, 300, 100) << QRect(1000, 10, 300, 100);
    }

    void screenFit()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600)};
        QCOMPARE(fitWithin(frame, screenFor(frame, screens)), fitted);
    }

    // A settings file the program cannot keep whole is read as far as it goes but never written: a
    // named pipe (which must not hold up the start), a file holding a NUL byte, a value longer than
    // is read. At close, after a change, a message says why, in the interface language. A symbolic
    // link is followed, and stays a link.
    void filesThatAreNotRewritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language"); // the language the window starts in
        QTest::addColumn<QString>("message");  // after the path
        QTest::newRow("named pipe") << "fifo"
                                    << "English"
                                    << ": it is not a regular file, so the settings of this run are not kept";
        QTest::newRow("NUL byte") << "nul"
                                  << "Russian"
                                  << QString::fromUtf8(
                                         ": в файле есть нулевой байт, и при перезаписи пропало бы "
                                         "всё, что идёт после него; настройки этого сеанса не "
                                         "сохранены");
        QTest::newRow("value of 10 MB")
            << "long"
            << "English"
            << ": its LastOpenPath value is longer than 2047 bytes, and writing the file again would cut it "
               "short; the settings of this run are not kept";
        QTest::newRow("value of 10 MB, in Russian")
            << "long"
            << "Russian"
            << QString::fromUtf8(": значение LastOpenPath в файле длиннее 2047 байт, и при перезаписи "
                                 "файла оно было бы обрезано; настройки этого сеанса не сохранены");
        QTest::newRow("symbolic link") << "link"
                                       << "Russian"
                                       << "";
    }
    void filesThatAreNotRewritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("Kabview.ini");
        QByteArray content = "[Program]\nLanguage=" + language.toLatin1() + "\nStandard=3\n";
        if (kind == "nul")
            content += QByteArray("\0[Other]\nKey=after\n", 19);
        else if (kind == "long")
            content += "LastOpenPath=" + QByteArray(10 << 20, 'a') + "\n";
        if (kind == "fifo")
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0); // no writer: a read would wait
        else if (kind == "link")
            QVERIFY(writeWhole(dir.filePath("real.ini"), content) &&
                    QFile::link(dir.filePath("real.ini"), path));
        else
            QVERIFY(writeWhole(path, content));

        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        QCOMPARE(caption(findNamed<QMenu>(&window, "menuFile")),
                 language == "English" ? QStringLiteral("File") : QString::fromUtf8("Файл"));
        QCOMPARE(checkedStandards(&window), QList<int>({kind == "fifo" ? 0 : 3}));
        trigger(&window, "actionTwoPairs");
        QVERIFY(window.close());

        if (message.isEmpty()) {
            QCOMPARE(dialogs.criticals.size(), 0);
            QVERIFY(QFileInfo(path).isSymLink());
            QVERIFY(readWhole(dir.filePath("real.ini")).contains("Pairs4=0"));
            return;
        }
        QCOMPARE(dialogs.criticals.size(), 1);
        const QString words =
            language == "English" ? "Unable to write to " : QString::fromUtf8("Невозможно записать ");
        QCOMPARE(dialogs.criticals[0].text, words + path + message);
        struct stat st = {};
        QVERIFY(lstat(QFile::encodeName(path).constData(), &st) == 0);
        if (kind == "fifo")
            QVERIFY(S_ISFIFO(st.st_mode));
        else
            QVERIFY(readWhole(path) == content);
        QCOMPARE(namesIn(dir.path()), QStringList{"Kabview.ini"});
    }

    // Every line the program does not change is written back as it stood, with its own line end:
    // free text, blanks around "=", comments, other sections, a key that already holds its value.
    // A changed value is replaced within its line; the keys the file lacks follow the section's last
    // key in the file's line end, or make a section of their own at its end. Here two-pair cable is
    // chosen: Pairs4 becomes 0, and all six keys are in the file.
    void keptByteForByte_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("linked"); // Kabview.ini is a symbolic link to the file
        // The keys a file of nothing but Pairs4 lacks, in the order they are written.
        const auto lacking = [](const QByteArray& end, bool pairs = false) {
            return "Language=English" + end + "LastOpenPath=%USERPROFILE%" + end +
                   "LastSavePath=%USERPROFILE%" + end + "LastIP=192.168.0.100" + end +
                   (pairs ? "Pairs4=0" + end : QByteArray()) + "Standard=0" + end;
        };
        QTest::newRow("free text lines")
            << QByteArray("just a line of text\nroot:x:0:0:root:/root:/bin/bash\n[Program]\nPairs4=1\n"
                          "more free text\n")
            << "just a line of text\nroot:x:0:0:root:/root:/bin/bash\n[Program]\nPairs4=0\n" + lacking("\n") +
                   "more free text\n"
            << false;
        QTest::newRow("blanks around =")
            << QByteArray("[Program]\nLanguage = English\n  Pairs4\t=  1  \nStandard = 0 \n")
            << QByteArray("[Program]\nLanguage = English\n  Pairs4\t=  0  \nStandard = 0 \n"
                          "LastOpenPath=%USERPROFILE%\nLastSavePath=%USERPROFILE%\nLastIP=192.168.0.100\n")
            << false;
        QTest::newRow("CRLF") << QByteArray("[Program]\r\nPairs4=1\r\n[Other]\r\nKey=value\r\n")
                              << "[Program]\r\nPairs4=0\r\n" + lacking("\r\n") + "[Other]\r\nKey=value\r\n"
                              << false;
        // The keys end in a lone CR like the file's first line; the blank line after them stays one.
        QTest::newRow("CR, a blank LF line after the section")
            << QByteArray("[Program]\rPairs4=1\n\n[Other]\rKey=value\r")
            << "[Program]\rPairs4=0\n" + lacking("\r") + "\n\n[Other]\rKey=value\r" << false;
        QTest::newRow("line ends mixed, none at the end")
            << QByteArray("[Program]\r\nStandard=0\nPairs4=1")
            << QByteArray("[Program]\r\nStandard=0\nPairs4=0\r\n"
                          "Language=English\r\nLastOpenPath=%USERPROFILE%\r\nLastSavePath=%USERPROFILE%\r\n"
                          "LastIP=192.168.0.100\r\n")
            << false;
        // The last of a key counts, in the last section of the name; the one it hides stays too.
        QTest::newRow("comments, other sections, a key twice")
            << QByteArray("\xEF\xBB\xBF; settings\n[program]\nPairs4=1\n# note\n[Other]\nPairs4=1\n"
                          "[ PROGRAM ]\npairs4 = 1\n\n; the end\n")
            << "\xEF\xBB\xBF; settings\n[program]\nPairs4=1\n# note\n[Other]\nPairs4=1\n[ PROGRAM ]\npairs4 "
               "= 0\n" +
                   lacking("\n") + "\n; the end\n"
            << false;

        // 64 KiB of every byte but NUL, in no order: no section Program in it, so one is added.
        std::mt19937 random(24);
        QByteArray junk(64 << 10, 0);
        for (char& b : junk)
            b = char(1 + random() % 255);
        const qsizetype firstEnd = junk.indexOf('\r') >= 0 && junk.indexOf('\r') < junk.indexOf('\n')
                                       ? junk.indexOf('\r')
                                       : junk.indexOf('\n');
        const QByteArray end = junk.mid(firstEnd, 2) == "\r\n" ? "\r\n" : junk.mid(firstEnd, 1);
        const bool ended = junk.endsWith('\r') || junk.endsWith('\n');
        QTest::newRow("junk without NUL")
            << junk << junk + (ended ? "" : end) + "[Program]" + end + lacking(end, true) << false;

        const QByteArray passwords = "root:x:0:0:root:/root:/bin/bash\n"
                                     "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";
        QTest::newRow("symbolic link to free text")
            << passwords << passwords + "[Program]\n" + lacking("\n", true) << true;
    }
    void keptByteForByte()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, linked);
        QTemporaryDir dir;
        const QString path = dir.filePath("Kabview.ini");
        const QString file = linked ? dir.filePath("passwd") : path;
        QVERIFY(writeWhole(file, before));
        if (linked)
            QVERIFY(QFile::link(file, path));

        FakeDialogs dialogs;
        {
            MainWindow window(dialogs, WindowOptions{dir.path()});
            QVERIFY(checked(&window, "actionFourPairs"));
            trigger(&window, "actionTwoPairs");
            QVERIFY(window.close());
        }
        QCOMPARE(dialogs.criticals.size(), 0);
        const QByteArray written = readWhole(file);
        QVERIFY2(written == after, written.left(2000).toPercentEncoding().constData());
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
        QCOMPARE(namesIn(dir.path()).size(), linked ? 2 : 1);

        MainWindow again(dialogs, WindowOptions{dir.path()});
        QVERIFY(checked(&again, "actionTwoPairs"));
        QVERIFY(again.close());
        QVERIFY(readWhole(file) == after); // nothing changed: nothing written
    }

    // Beside the program in a writable folder of its own (a build folder); in the configuration
    // folder when the folder cannot be written, or when the program is installed there (its desktop
    // entry beside, as in /usr/bin with /usr/share/applications), writable or not.
    void locationBesideTheProgramWhenWritable()
    {
        QTemporaryDir dir;
        const QString configFile =
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/Kabview.ini";
        QCOMPARE(SettingsFile::pathFor(dir.path() + "/"), dir.filePath("Kabview.ini"));
        QCOMPARE(SettingsFile::pathFor(dir.filePath("not there/")), configFile);

        QVERIFY(QDir(dir.path()).mkpath("prefix/bin") &&
                QDir(dir.path()).mkpath("prefix/share/applications"));
        QCOMPARE(SettingsFile::pathFor(dir.filePath("prefix/bin/")), dir.filePath("prefix/bin/Kabview.ini"));
        QVERIFY(writeWhole(dir.filePath("prefix/share/applications/" KABVIEW_APP_ID ".desktop"), {}));
        QCOMPARE(SettingsFile::pathFor(dir.filePath("prefix/bin/")), configFile);
    }

    // Every setter marks the settings changed, also with the value they hold; what the constructor
    // corrects does not, and a standard out of range chooses standard 0.
    void settingsObject()
    {
        SettingsValues stored;
        stored.language = "german";
        stored.standard = 5;
        Settings settings(stored);
        QCOMPARE(settings.language(), Language::English);
        QCOMPARE(settings.values().language, std::string("English"));
        QVERIFY(!settings.changed());

        settings.setTesterAddress(settings.testerAddress());
        QVERIFY(settings.changed());

        for (int wrong : {8, -1}) {
            Settings other(stored);
            other.setStandardIndex(wrong);
            QCOMPARE(other.standardIndex(), 0);
            QCOMPARE(std::string(other.standard().name), std::string("TIA/EIA-568-A cat 5e"));
            QCOMPARE(other.evaluation().standard, &other.standard());
            QVERIFY(other.changed());
        }
    }

    // The box is in the interface language; the window still closes, once.
    void failedWriteShowsOneBoxAndStillCloses_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("button");
        QTest::newRow("English") << "actionFourPairs"
                                 << "Unable to write to "
                                 << "OK";
        QTest::newRow("Russian") << "actionRussian" << QString::fromUtf8("Невозможно записать ")
                                 << QString::fromUtf8("ОК");
    }
    void failedWriteShowsOneBoxAndStillCloses()
    {
        QFETCH(QString, command);
        QFETCH(QString, words);
        QFETCH(QString, button);
        QTemporaryDir dir;
        // A folder that cannot be made: a file stands where it would be.
        const QString folder = dir.filePath("blocked") + "/settings";
        QVERIFY(writeWhole(dir.filePath("blocked"), {}));
        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{folder});
        window.show();
        trigger(&window, command);
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(dialogs.criticals.size(), 1);
        QCOMPARE(dialogs.criticals[0].text, words + folder + "/Kabview.ini");
        QCOMPARE(dialogs.criticals[0].title, QStringLiteral("Kabview"));
        QCOMPARE(dialogs.messages[0].buttons, QStringList{button});
        // The closed window is not closed a second time.
        window.close();
        QCOMPARE(dialogs.criticals.size(), 1);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
