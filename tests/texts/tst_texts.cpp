/*
 * Checks the interface texts in English and Russian: lookup by key, agreement of the two tables
 * with each other and with the keys named in the source tree, messages built from a Failure,
 * printed dates, and texts gathered into one structure. Qt Test calls each test slot once, or once
 * per row where a slot of the same name ending in _data supplies rows, which the test reads with
 * QFETCH. The slots share no members, but the date test changes the process-wide default QLocale
 * and must set it back. The table test reads the program's sources under KABVIEW_SOURCE_DIR while
 * it runs, so that folder has to be there.
 */
#include "texts/DateText.h"
#include "texts/FailureText.h"
#include "texts/TextTables.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using kv::Failure;
using kv::FailureKind;
using kv::Language;

// Qt Test finds the tests through the meta-object, by walking the private slots. A helper declared
// in this section would be run as a test too, unless its name ends in _data.
class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        // The values streamed into a row must follow the order and types of these columns. Qt Test
        // turns a plain literal into a QString, so the key has to be wrapped in QByteArray.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("file") << QByteArray("MENU_FILE") << "File" << QString::fromUtf8("Файл");
        // This item is written in Russian in both tables, so the expected English text is not an
        // English word.
        QTest::newRow("russian item")
            << QByteArray("MENU_RUSSIAN") << QString::fromUtf8("Русский") << QString::fromUtf8("Русский");
        // The final tab belongs to the English text and is absent from the Russian one. A lookup
        // that trimmed its result would fail here.
        QTest::newRow("noise ends in tab in English only")
            << QByteArray("STR_NOISEDB") << "Noise, dBm\t" << QString::fromUtf8("Уровень шума, дБм");
        QTest::newRow("resistance ends in tab in English only")
            << QByteArray("STR_RESISTANCEOHM") << "Resistance, Ohm\t"
            << QString::fromUtf8("Сопротивление, Ом");
        QTest::newRow("error line ends with a blank")
            << QByteArray("STR_ERRORATLINE") << "Error near to line "
            << QString::fromUtf8("Ошибка около строки ");
        // The sign № lies outside Latin-1, so this row fails if even the English table is decoded
        // as Latin-1 instead of UTF-8.
        QTest::newRow("numero sign") << QByteArray("STR_MEASUREDBY")
                                     << QString::fromUtf8("Measured by device №")
                                     << QString::fromUtf8("Измерения проведены прибором №");
        QTest::newRow("failed save") << QByteArray("STR_CANNSAVEFILE") << "Can not save file"
                                     << QString::fromUtf8("Невозможно сохранить файл");
        // The text must come back with a real line feed, and with %1 still in place, since the
        // lookup itself fills in no values.
        QTest::newRow("line break") << QByteArray("STR_REPLACEFILE")
                                    << "%1 already exists.\nDo you want to replace it?"
                                    << QString::fromUtf8("%1 уже существует.\nЗаменить его?");
        // A key that is not held gives an empty text, not the key itself. QString compares null
        // and empty as equal, so the row accepts either.
        QTest::newRow("unknown key") << QByteArray("NO_SUCH_KEY") << QString() << QString();
        QTest::newRow("keys are case-sensitive") << QByteArray("menu_file") << QString() << QString();
    }
    void texts()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // QCOMPARE leaves the slot when it fails, so a row that is wrong in English is not tried
        // in Russian.
        QCOMPARE(kv::loadText(key.constData(), Language::English), english);
        QCOMPARE(kv::loadText(key.constData(), Language::Russian), russian);
    }

    // Every key of either table is in the other, in the same place, with a text in both that takes
    // the same values (%1, %2); every key the program names is in the tables, and the tables hold
    // no key that nothing names but the one the program never showed.
    void everyKeyInBothTables()
    {
        // Holds the keys in file order, English at index 0 and Russian at index 1. Lists are used
        // instead of sets so that order and repeated keys count in the comparison.
        QList<QByteArrayList> keysOfTables;
        for (const char* file : {":/texts/ENG_STRING.txt", ":/texts/RUS_STRING.txt"}) {
            QFile f(QString::fromLatin1(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArrayList keys;
            // A line feed at the end of the file leaves an empty last piece, which is skipped like
            // the lines starting with #. The key is what stands before the first tab.
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty() && !line.startsWith('#'))
                    keys << line.left(line.indexOf('\t'));
            keysOfTables << keys;
        }
        // Once this holds, the English list stands for both tables, and the checks below walk only
        // that one.
        QCOMPARE(keysOfTables[0], keysOfTables[1]);
        const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
        // Sorting lets a translation put its values in another order: "%2 of %1" and "%1: %2" both
        // give %1, %2. Repeats still count, so "%1 %1" does not match "%1".
        const auto placeholders = [&placeholder](const QString& text) {
            QStringList found;
            for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
                found << m.captured();
            found.sort();
            return found;
        };
        for (const QByteArray& key : keysOfTables[0]) {
            const QString english = kv::loadText(key.constData(), Language::English);
            const QString russian = kv::loadText(key.constData(), Language::Russian);
            // The lookup gives an empty text for a key it does not find, so this also catches a
            // key that is in the file but that loadText cannot reach.
            QVERIFY2(!english.isEmpty() && !russian.isEmpty(), key);
            QVERIFY2(placeholders(english) == placeholders(russian), key);
        }

        QSet<QByteArray> named;
        // Only a complete quoted literal matches, and group 1 is the key without its quotes. A key
        // with a new prefix, or one put together at run time, is not seen and would be reported
        // below as named nowhere, so a new prefix must be added here.
        const QRegularExpression keyLiteral(
            QStringLiteral("\"((?:MENU|STR|FAIL|BTN|SYS)_[A-Z0-9_]+|PROGNAME)\""));
        // Every folder of the program's own code: each top folder holding a library's CMakeLists.txt,
        // so that a folder added later is read without being named here.
        const QDir root(QStringLiteral(KABVIEW_SOURCE_DIR));
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // The tests name keys themselves, as the rows above do, and counting those would hide
            // a key the program no longer uses. The prefix test drops build folders whatever
            // follows in their names.
            if (folder == QLatin1String("tests") || folder == QLatin1String("bench") ||
                folder == QLatin1String("fuzz") || folder.startsWith(QLatin1String("build")) ||
                !root.exists(folder + QStringLiteral("/CMakeLists.txt")))
                continue;
            // Only these two kinds of file are searched, at any depth. They are read as plain
            // text, so a quoted key inside a comment counts as named.
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile source(it.next());
                QVERIFY(source.open(QIODevice::ReadOnly));
                for (const QRegularExpressionMatch& m :
                     keyLiteral.globalMatch(QString::fromUtf8(source.readAll())))
                    named.insert(m.captured(1).toLatin1());
            }
        }
        const QSet<QByteArray> held(keysOfTables[0].begin(), keysOfTables[0].end());
        // A word with plural forms is named once; the tables hold it as KEY_1, KEY_2 and KEY_5.
        const QRegularExpression pluralForm(QStringLiteral("_[125]$"));
        // This direction finds a key the code asks for that the tables lack. A plural word passes
        // on its _1 form alone.
        for (const QByteArray& key : named)
            QVERIFY2(held.contains(key) || held.contains(key + "_1"), key + " is named but in no table");
        // The other direction: a key is looked for as it stands, then without a final _1, _2 or
        // _5. It also guards the search itself, because if no source had been read, named would be
        // empty and this loop would fail.
        for (const QByteArray& key : held)
            QVERIFY2(named.contains(key) ||
                         named.contains(QString::fromLatin1(key).remove(pluralForm).toLatin1()) ||
                         key == "MENU_CABLETYPE",
                     key + " is in the tables but named nowhere");
    }

    // Each kind of failure in both languages, with its file and reason put in.
    void failureTexts_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        const std::string path = "/tmp/x %2.txt"; // a path that holds a placeholder stays as it is
        // The parts of a Failure are its kind, the path, the system error number (0 where there is
        // none) and a detail such as an address or a port. The path is set here although the
        // message does not show it.
        QTest::newRow("open") << Failure{FailureKind::OpenFailed, path, ENOENT, {}}
                              << "cannot open: No such file or directory"
                              << QString::fromUtf8("невозможно открыть: Нет такого файла или каталога");
        QTest::newRow("folder") << Failure{FailureKind::OpenFailed, path, EISDIR, {}}
                                << "cannot open: Is a directory"
                                << QString::fromUtf8("невозможно открыть: Это каталог");
        // A kind of its own with no error number, yet the message opens with the same words as a
        // failed open.
        QTest::newRow("not regular") << Failure{FailureKind::NotRegularFile, path, 0, {}}
                                     << "cannot open: not a regular file"
                                     << QString::fromUtf8("невозможно открыть: это не обычный файл");
        QTest::newRow("empty") << Failure{FailureKind::EmptyFile, path, 0, {}} << "empty file"
                               << QString::fromUtf8("пустой файл");
        QTest::newRow("too large") << Failure{FailureKind::FileTooLarge, path, 0, {}} << "larger than 256 MiB"
                                   << QString::fromUtf8("больше 256 МиБ");
        QTest::newRow("read") << Failure{FailureKind::ReadFailed, path, EIO, {}}
                              << "cannot read: Input/output error"
                              << QString::fromUtf8("ошибка чтения: Ошибка ввода-вывода");
        // This message shows both path and reason. Were they filled in by chained arg() calls, the
        // %2 inside the path would be replaced as well, giving "/tmp/x Permission denied.txt".
        QTest::newRow("write") << Failure{FailureKind::WriteFailed, path, EACCES, {}}
                               << "/tmp/x %2.txt: Permission denied"
                               << QString::fromUtf8("/tmp/x %2.txt: Отказано в доступе");
        // An error number the tables have no words for: the C library's own.
        QTest::newRow("write, rare reason") << Failure{FailureKind::WriteFailed, path, EXDEV, {}}
                                            << "/tmp/x %2.txt: Invalid cross-device link"
                                            << "/tmp/x %2.txt: Invalid cross-device link";
        QTest::newRow("settings") << Failure{FailureKind::SettingsNotWritten, path, 0, {}}
                                  << "Unable to write to /tmp/x %2.txt"
                                  << QString::fromUtf8("Невозможно записать /tmp/x %2.txt");
        // The semicolon makes the address unacceptable. The message states the rule and does not
        // repeat the rejected text.
        QTest::newRow("address") << Failure{FailureKind::NotTesterAddress, {}, 0, "1.2.3.4;x"}
                                 << "Not a tester address: only letters, digits, dots and hyphens"
                                 << QString::fromUtf8(
                                        "Недопустимый адрес прибора: только латинские буквы, цифры, "
                                        "точки и дефисы");
        // 70000 is above 65535, the highest port number. Unlike the address, the rejected value is
        // shown.
        QTest::newRow("port") << Failure{FailureKind::NotPort, {}, 0, "70000"} << "Not a port: 70000"
                              << QString::fromUtf8("Недопустимый порт: 70000");
        // Here the reason comes from the error number; the tester rows below have 0 there and
        // carry an address or a name as the detail.
        QTest::newRow("transfer, system")
            << Failure{FailureKind::TransferFailed, {}, ENETUNREACH, {}}
            << "the transfer from the tester failed: Network is unreachable"
            << QString::fromUtf8("передача с прибора не удалась: Сеть недоступна");
        QTest::newRow("tester silent") << Failure{FailureKind::TesterNotAnswering, {}, 0, "10.0.0.5"}
                                       << "the tester at 10.0.0.5 does not answer"
                                       << QString::fromUtf8("прибор по адресу 10.0.0.5 не отвечает");
        QTest::newRow("tester stopped")
            << Failure{FailureKind::TesterStoppedAnswering, {}, 0, "10.0.0.5"}
            << "the tester at 10.0.0.5 stopped answering part way through"
            << QString::fromUtf8("прибор по адресу 10.0.0.5 перестал отвечать во время передачи");
        QTest::newRow("tester not found") << Failure{FailureKind::TesterNotFound, {}, 0, "vantrel-7"}
                                          << "no tester is known by the name vantrel-7"
                                          << QString::fromUtf8("прибор с именем vantrel-7 не найден");
        QTest::newRow("no report on the tester")
            << Failure{FailureKind::NoReportOnTester, {}, 0, "10.0.0.5"}
            << "the tester at 10.0.0.5 holds no report file"
            << QString::fromUtf8("на приборе по адресу 10.0.0.5 нет файла отчётов");
        QTest::newRow("tester refused")
            << Failure{FailureKind::TesterRefused, {}, 0, "10.0.0.5"}
            << "the tester at 10.0.0.5 refused to send its report file"
            << QString::fromUtf8("прибор по адресу 10.0.0.5 отказался передать файл отчётов");
        QTest::newRow("cancelled") << Failure{FailureKind::Cancelled, path, 0, {}} << "cancelled"
                                   << QString::fromUtf8("отменено");
        QTest::newRow("no report") << Failure{FailureKind::NoCompleteReport, {}, 0, {}}
                                   << "the tester sent no complete report"
                                   << QString::fromUtf8("прибор не передал ни одного полного отчёта");
        QTest::newRow("memory") << Failure{FailureKind::NotEnoughMemory, path, 0, {}} << "not enough memory"
                                << QString::fromUtf8("недостаточно памяти");
        QTest::newRow("socket")
            << Failure{FailureKind::NotWritableKind, path, 0, {}}
            << "/tmp/x %2.txt: neither a file, a device nor a pipe; nothing written"
            << QString::fromUtf8("/tmp/x %2.txt: не файл, не устройство и не канал; ничего не записано");
        QTest::newRow("settings not a file")
            << Failure{FailureKind::SettingsNotRegularFile, path, 0, {}}
            << "Unable to write to /tmp/x %2.txt: it is not a regular file, so the settings of this run are "
               "not kept"
            << QString::fromUtf8("Невозможно записать /tmp/x %2.txt: это не обычный файл, поэтому настройки "
                                 "этого сеанса не сохранены");
        QTest::newRow("settings with a NUL byte")
            << Failure{FailureKind::SettingsNotKeptWhole, path, 0, {}}
            << "Unable to write to /tmp/x %2.txt: it holds a NUL byte, and writing it again would lose what "
               "follows it; the settings of this run are not kept"
            << QString::fromUtf8("Невозможно записать /tmp/x %2.txt: в файле есть нулевой байт, и при "
                                 "перезаписи пропало бы всё, что идёт после него; настройки этого сеанса "
                                 "не сохранены");
    }
    void failureTexts()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The language is an argument, so one Failure can be worded in both languages without
        // switching any setting.
        QCOMPARE(kv::failureText(failure, Language::English), english);
        QCOMPARE(kv::failureText(failure, Language::Russian), russian);
    }

    // Printed dates take the form of the interface language: the user's own where the user's
    // locale speaks it, else the language's usual one.
    void printedDates_data()
    {
        QTest::addColumn<QString>("userLocale");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("printed");
        // The C locale counts as English, so its own form is kept, seconds included.
        QTest::newRow("C, English") << "C" << Language::English << "5 Mar 2024 14:07:00";
        QTest::newRow("C, Russian") << "C" << Language::Russian << "05.03.2024 14:07";
        // British English speaks the interface language, so its day-first order is used instead of
        // the American form.
        QTest::newRow("British, English") << "en_GB" << Language::English << "05/03/2024 14:07";
        QTest::newRow("British, Russian") << "en_GB" << Language::Russian << "05.03.2024 14:07";
        // German is not English, so the usual English form applies: month first, which makes
        // 3/5/24 the fifth of March, with a 12-hour clock.
        QTest::newRow("German, English") << "de_DE" << Language::English << "3/5/24 2:07 PM";
        QTest::newRow("Russian, English") << "ru_RU" << Language::English << "3/5/24 2:07 PM";
        QTest::newRow("Russian, Russian") << "ru_RU" << Language::Russian << "05.03.2024 14:07";
    }
    void printedDates()
    {
        QFETCH(QString, userLocale);
        QFETCH(Language, language);
        QFETCH(QString, printed);
        // shortDateTimeText is given no locale, so the user's locale is supplied as the process
        // default.
        QLocale::setDefault(QLocale(userLocale));
        // The day differs from the month and the hour is past noon, so a swapped order or the
        // wrong clock shows in the text.
        const QString text = kv::shortDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), language);
        // Reset before the comparison, because a failing QCOMPARE returns at once and would leave
        // this row's locale to the tests that follow. It goes back to C, not to the locale the
        // process started with.
        QLocale::setDefault(QLocale::c());
        // Qt writes some forms with a narrow no-break space before AM and PM.
        QCOMPARE(QString(text).replace(QChar(0x202F), QLatin1Char(' ')), printed);
    }

    void cachedTextsAndNameLists()
    {
        // The structure holds std::string in UTF-8, which fromStdString decodes. A few entries are
        // sampled, among them one whose final blank must survive.
        const kv::InterfaceTexts ru = kv::interfaceTexts(Language::Russian);
        QCOMPARE(QString::fromStdString(ru.dataText.errorAtLine), QString::fromUtf8("Ошибка около строки "));
        QCOMPARE(QString::fromStdString(ru.dataText.measuredBy),
                 QString::fromUtf8("Измерения проведены прибором №"));
        // The index counts from 0, so this is the third name in the list.
        QCOMPARE(kv::interfaceTexts(Language::English).pairLinkNames[2], std::string("Pair BI3 -> Pair BI4"));
        QCOMPARE(ru.pairNames[0], std::string("Пара TX"));
    }
};

// Creates a QCoreApplication only, so the tests run without a display. The class is defined in
// this .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
