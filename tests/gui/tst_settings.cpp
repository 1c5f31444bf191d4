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
        QCOMPARE(findNamed<QMenu>(&window, "menuFile")->title(), QStringLiteral("File"));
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
        QFile file(dir.filePath("Kabview.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        QCOMPARE(checkedStandards(&window), QList<int>({standard}));
        QCOMPARE(checked(&window, "actionFourPairs"), pairs4);
        QCOMPARE(checked(&window, "actionTwoPairs"), !pairs4);
        // A corrected value is no change: the file keeps what it held.
        QVERIFY(window.close());
        QCOMPARE(readWhole(file.fileName()), content);
    }

    // "english" starts in English but stays in the file until some setting changes; then all six
    // keys are written, the rest of the file kept byte for byte.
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
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();

        FakeDialogs dialogs;
        {
            MainWindow window(dialogs, WindowOptions{dir.path()});
            QCOMPARE(findNamed<QMenu>(&window, "menuEdit")->title(), QStringLiteral("Edit"));
            QVERIFY(window.close());
            QCOMPARE(readWhole(path), original);
        }

        MainWindow window(dialogs, WindowOptions{dir.path()});
        trigger(&window, "actionFourPairs"); // already checked: still a change
        QVERIFY(window.close());
        const QByteArray written = readWhole(path);
        for (const QByteArray& line :
             {QByteArray("; the tester's settings\n"), QByteArray("[Other]\nKey=C:\\folder;x \xe9\n"),
              QByteArray("LastSavePath=D:\\Reports\\\xc2\xb9;2\n"), QByteArray("Extra=kept\n"),
              QByteArray("Standard=7\n"), QByteArray("LastOpenPath=%USERPROFILE%\n"),
              QByteArray("LastIP=192.168.0.100\n"), QByteArray("Pairs4=1\n")})
            QVERIFY2(written.contains(line), line.constData());
        QVERIFY2(written.contains("=English\n") && !written.contains("english"), written.constData());
        QCOMPARE(written.count("Standard="), 1);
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
    // named pipe (which must not hold up the start) and a file holding a NUL byte. At close, after
    // a change, a message says why. A symbolic link is followed, and stays a link.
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
        static const char stored[] = "[Program]\nLanguage=Russian\nStandard=3\n\0[Other]\nKey=after\n";
        const QByteArray content(stored, sizeof stored - 1);
        if (kind == "fifo")
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0); // no writer: a read would wait
        else if (kind == "nul")
            QVERIFY(writeWhole(path, content));
        else
            QVERIFY(writeWhole(dir.filePath("real.ini"), content.left(content.indexOf('\0'))) &&
                    QFile::link(dir.filePath("real.ini"), path));

        FakeDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        QCOMPARE(findNamed<QMenu>(&window, "menuFile")->title(),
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
            QCOMPARE(readWhole(path), content);
        QCOMPARE(namesIn(dir.path()), QStringList{"Kabview.ini"});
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
        QFile entry(dir.filePath("prefix/share/applications/" KABVIEW_APP_ID ".desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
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
        QFile blocker(dir.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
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
