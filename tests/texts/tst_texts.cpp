#include "texts/FailureText.h"
#include "texts/TextTables.h"

#include <QtTest>

using kv::Failure;
using kv::FailureKind;
using kv::Language;

class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("file") << QByteArray("MENU_FILE") << "File" << QString::fromUtf8("Файл");
        QTest::newRow("russian item")
            << QByteArray("MENU_RUSSIAN") << QString::fromUtf8("Русский") << QString::fromUtf8("Русский");
        QTest::newRow("noise ends in tab in English only")
            << QByteArray("STR_NOISEDB") << "Noise, dBm\t" << QString::fromUtf8("Уровень шума, дБм");
        QTest::newRow("resistance ends in tab in English only")
            << QByteArray("STR_RESISTANCEOHM") << "Resistance, Ohm\t"
            << QString::fromUtf8("Сопротивление, Ом");
        QTest::newRow("error line ends with a blank")
            << QByteArray("STR_ERRORATLINE") << "Error near to line "
            << QString::fromUtf8("Ошибка около строки ");
        QTest::newRow("numero sign") << QByteArray("STR_MEASUREDBY")
                                     << QString::fromUtf8("Measured by device №")
                                     << QString::fromUtf8("Измерения проведены прибором №");
        QTest::newRow("misspelt as shipped") << QByteArray("STR_CANNSAVEFILE") << "Can not save file"
                                             << QString::fromUtf8("Невозмжно сохранить файл");
        QTest::newRow("unknown key") << QByteArray("NO_SUCH_KEY") << QString() << QString();
        QTest::newRow("keys are case-sensitive") << QByteArray("menu_file") << QString() << QString();
    }
    void texts()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(kv::loadText(key.constData(), Language::English), english);
        QCOMPARE(kv::loadText(key.constData(), Language::Russian), russian);
    }

    // The 117 texts of the window and the 11 of failures, each in both tables.
    void bothTablesHoldAll128Keys()
    {
        QList<QByteArrayList> keysOfTables;
        for (const char* file : {":/texts/ENG_STRING.txt", ":/texts/RUS_STRING.txt"}) {
            QFile f(QString::fromLatin1(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArrayList keys;
            for (const QByteArray& line : f.readAll().split('\n')) {
                if (line.isEmpty() || line.startsWith('#'))
                    continue;
                const QByteArray key = line.left(line.indexOf('\t'));
                QVERIFY2(!kv::loadText(key.constData(), Language::English).isEmpty(), key);
                QVERIFY2(!kv::loadText(key.constData(), Language::Russian).isEmpty(), key);
                keys << key;
            }
            QCOMPARE(keys.size(), 128);
            keysOfTables << keys;
        }
        QCOMPARE(keysOfTables[0], keysOfTables[1]);
    }

    // Each kind of failure in both languages, with its file and reason put in.
    void failureTexts_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        const std::string path = "/tmp/x %2.txt"; // a path that holds a placeholder stays as it is
        QTest::newRow("open") << Failure{FailureKind::OpenFailed, path, ENOENT, {}}
                              << "cannot open: No such file or directory"
                              << QString::fromUtf8("невозможно открыть: No such file or directory");
        QTest::newRow("folder") << Failure{FailureKind::OpenFailed, path, EISDIR, {}}
                                << "cannot open: Is a directory"
                                << QString::fromUtf8("невозможно открыть: Is a directory");
        QTest::newRow("not regular") << Failure{FailureKind::NotRegularFile, path, 0, {}}
                                     << "cannot open: not a regular file"
                                     << QString::fromUtf8("невозможно открыть: это не обычный файл");
        QTest::newRow("empty") << Failure{FailureKind::EmptyFile, path, 0, {}} << "empty file"
                               << QString::fromUtf8("пустой файл");
        QTest::newRow("too large") << Failure{FailureKind::FileTooLarge, path, 0, {}} << "larger than 256 MiB"
                                   << QString::fromUtf8("больше 256 МиБ");
        QTest::newRow("read") << Failure{FailureKind::ReadFailed, path, EIO, {}}
                              << "cannot read: Input/output error"
                              << QString::fromUtf8("ошибка чтения: Input/output error");
        QTest::newRow("write") << Failure{FailureKind::WriteFailed, path, EACCES, {}}
                               << "/tmp/x %2.txt: Permission denied"
                               << "/tmp/x %2.txt: Permission denied";
        QTest::newRow("settings") << Failure{FailureKind::SettingsNotWritten, path, 0, {}}
                                  << "Unable to write to /tmp/x %2.txt"
                                  << QString::fromUtf8("Невозможно записать /tmp/x %2.txt");
        QTest::newRow("address") << Failure{FailureKind::NotTesterAddress, {}, 0, "1.2.3.4;x"}
                                 << "Not a tester address: only letters, digits, dots and hyphens"
                                 << QString::fromUtf8(
                                        "Недопустимый адрес прибора: только латинские буквы, цифры, "
                                        "точки и дефисы");
        QTest::newRow("port") << Failure{FailureKind::NotPort, {}, 0, "70000"} << "Not a port: 70000"
                              << QString::fromUtf8("Недопустимый порт: 70000");
        QTest::newRow("transfer") << Failure{FailureKind::TransferFailed, {}, 0, "Timeout was reached"}
                                  << "Timeout was reached"
                                  << "Timeout was reached";
        QTest::newRow("transfer, system")
            << Failure{FailureKind::TransferFailed, {}, ENOSPC, {}} << "No space left on device"
            << "No space left on device";
        QTest::newRow("cancelled") << Failure{FailureKind::Cancelled, path, 0, {}} << "cancelled"
                                   << QString::fromUtf8("отменено");
    }
    void failureTexts()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(kv::failureText(failure, Language::English), english);
        QCOMPARE(kv::failureText(failure, Language::Russian), russian);
    }

    void cachedTextsAndNameLists()
    {
        const kv::InterfaceTexts ru = kv::interfaceTexts(Language::Russian);
        QCOMPARE(QString::fromStdString(ru.dataText.errorAtLine), QString::fromUtf8("Ошибка около строки "));
        QCOMPARE(QString::fromStdString(ru.dataText.measuredBy),
                 QString::fromUtf8("Измерения проведены прибором №"));
        QCOMPARE(kv::interfaceTexts(Language::English).pairLinkNames[2], std::string("Pair BI3 -> Pair BI4"));
        QCOMPARE(ru.pairNames[0], std::string("Пара TX"));
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
