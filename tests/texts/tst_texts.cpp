#include "texts/LoadText.h"

#include <QtTest>

using kv::TextTable;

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
        QCOMPARE(kv::loadText(key.constData(), TextTable::ENG_STRING), english);
        QCOMPARE(kv::loadText(key.constData(), TextTable::RUS_STRING), russian);
    }

    void bothTablesHoldAll63Keys()
    {
        for (const char* file : {":/texts/ENG_STRING.txt", ":/texts/RUS_STRING.txt"}) {
            QFile f(QString::fromLatin1(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            int keys = 0;
            for (const QByteArray& line : f.readAll().split('\n')) {
                if (line.isEmpty() || line.startsWith('#'))
                    continue;
                const QByteArray key = line.left(line.indexOf('\t'));
                QVERIFY2(!kv::loadText(key.constData(), TextTable::ENG_STRING).isEmpty(), key);
                QVERIFY2(!kv::loadText(key.constData(), TextTable::RUS_STRING).isEmpty(), key);
                ++keys;
            }
            QCOMPARE(keys, 63);
        }
    }

    void cachedTextsAndNameLists()
    {
        const kv::CachedTexts ru = kv::loadCachedTexts(TextTable::RUS_STRING);
        QCOMPARE(QString::fromStdString(ru.MENU_DEVICEIP), QString::fromUtf8("IP адрес"));
        QCOMPARE(QString::fromStdString(ru.STR_ERRORATLINE), QString::fromUtf8("Ошибка около строки "));
        const kv::PairNameList links = kv::loadPairLinkNames(TextTable::ENG_STRING);
        QCOMPARE(links[2], std::string("Pair BI3 -> Pair BI4"));
        QCOMPARE(kv::loadPairNames(TextTable::RUS_STRING)[0], std::string("Пара TX"));
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
