// The settings file as the real main window reads it at start and writes it at close.

#include "gui/Forms.h"
#include "gui/SettingsFile.h"
#include "tests/support/TestDialogs.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int checkedStandardItems(const TForm1& form)
{
    int checked = 0;
    for (QAction* item : form.StandardItems)
        checked += item->isChecked() ? 1 : 0;
    return checked;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void noFileStartsWithDefaultsAndWritesNothing()
    {
        QTemporaryDir dir;
        TestDialogs dialogs;
        auto form = createForms(dialogs, dir.path());
        QCOMPARE(form->LanguageIndex, 0u);
        QCOMPARE(form->File1->title(), QStringLiteral("File"));
        QVERIFY(form->Pairs4);
        QVERIFY(form->N4paircable1->isChecked() && !form->N2paircable1->isChecked());
        QCOMPARE(form->Standard, 0);
        QVERIFY(form->TIAEIAcat5e1->isChecked());
        QCOMPARE(form->LastOpenPath, std::string("%USERPROFILE%"));
        QCOMPARE(form->LastIP, std::string("192.168.0.100"));

        // "%USERPROFILE%" opens the dialog in the home folder.
        form->Open1->trigger();
        QCOMPARE(dialogs.openFolder, QDir::homePath());

        QVERIFY(form->close());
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

        TestDialogs dialogs;
        auto form = createForms(dialogs, dir.path());
        QCOMPARE(form->Standard, standard);
        QVERIFY(form->StandardItems[std::size_t(standard)]->isChecked());
        QCOMPARE(checkedStandardItems(*form), 1);
        QCOMPARE(form->Pairs4, pairs4);
        QCOMPARE(form->N2paircable1->isChecked(), !pairs4);
        // A corrected value is no change: the file keeps what it held.
        QVERIFY(form->close());
        QCOMPARE(readAll(file.fileName()), content);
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

        TestDialogs dialogs;
        auto form = createForms(dialogs, dir.path());
        QCOMPARE(form->LanguageIndex, 0u);
        QCOMPARE(form->Edit1->title(), QStringLiteral("Edit"));
        QVERIFY(form->close());
        QCOMPARE(readAll(path), original);

        form = createForms(dialogs, dir.path());
        form->N4paircable1->trigger(); // already checked: still a change
        QVERIFY(form->SettingsChanged);
        QVERIFY(form->close());
        const QByteArray written = readAll(path);
        for (const QByteArray& line :
             {QByteArray("; the tester's settings\n"), QByteArray("[Other]\nKey=C:\\folder;x \xe9\n"),
              QByteArray("LastSavePath=D:\\Reports\\\xc2\xb9;2\n"), QByteArray("Extra=kept\n"),
              QByteArray("Standard=7\n"), QByteArray("LastOpenPath=%USERPROFILE%\n"),
              QByteArray("LastIP=192.168.0.100\n"), QByteArray("Pairs4=1\n")})
            QVERIFY2(written.contains(line), line.constData());
        QVERIFY2(written.contains("=English\n") && !written.contains("english"), written.constData());
        QCOMPARE(written.count("Standard="), 1);
    }

    void locationBesideTheProgramWhenWritable()
    {
        QTemporaryDir dir;
        QCOMPARE(SettingsFile::pathFor(dir.path() + "/"), dir.filePath("Kabview.ini"));
        QCOMPARE(SettingsFile::pathFor(dir.filePath("not there/")),
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/Kabview.ini");
    }

    // The box is in the interface language; the window still closes, once.
    void failedWriteShowsOneBoxAndStillCloses_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("words");
        QTest::newRow("English") << "N4paircable1"
                                 << "Unable to write to ";
        QTest::newRow("Russian") << "Russian1" << QString::fromUtf8("Невозможно записать ");
    }
    void failedWriteShowsOneBoxAndStillCloses()
    {
        QFETCH(QString, command);
        QFETCH(QString, words);
        QTemporaryDir dir;
        // A folder that cannot be made: a file stands where it would be.
        const QString folder = dir.filePath("blocked") + "/settings";
        QFile blocker(dir.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TestDialogs dialogs;
        auto form = createForms(dialogs, folder);
        form->show();
        form->findChild<QAction*>(command)->trigger();
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QCOMPARE(dialogs.criticals.size(), 1);
        QCOMPARE(dialogs.criticals[0].text, words + folder + "/Kabview.ini");
        // The closed window is not closed a second time.
        form->close();
        QCOMPARE(dialogs.criticals.size(), 1);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
