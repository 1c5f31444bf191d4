// The verdicts that explain themselves, as scripts read them from kabview-cli: worst margins within
// the standard's range, checks passed, the strict rule and the wire map's faults, each case checked in
// the CSV (read by Python's csv module) and in the json alike; no CSV cell of text from a file starting
// a spreadsheet formula; the fingerprints of the reports' bytes; and the certificate read back.

#include "tests/support/CsvReader.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kv;
using namespace kv::test;

namespace {

using Run = ProgramRun;

Run cli(const QStringList& args)
{
    return runProgram(QStringLiteral(KABVIEW_CLI), args);
}

// Wires as (near-end, far-end) pairs from 1 joined; all other cells no connection.
MeasurementRecord withWires(MeasurementRecord r, const QList<int>& connections)
{
    r.editValues().wireMap.fill(0);
    for (qsizetype i = 0; i + 1 < connections.size(); i += 2)
        r.editValues().wireMap[std::size_t((connections[i] - 1) * 8 + connections[i + 1] - 1)] = 100;
    return r;
}

// Straight through but for the wires of `changed`, which are joined as listed instead.
QList<int> straightBut(std::initializer_list<int> changed, const QList<int>& instead = {})
{
    QList<int> c;
    for (int w = 1; w <= 8; ++w)
        if (std::find(changed.begin(), changed.end(), w) == changed.end())
            c << w << w;
    return c + instead;
}

// The text reports of verdicts.txt, in order (their numbers from 1); a binary record follows them.
std::vector<MeasurementRecord> builtReports()
{
    const MeasurementRecord good = sampleRecord(1);
    MeasurementRecord zeroHertz = good; // TX 68.3 dB outside the limit at 0 MHz, below the range
    zeroHertz.editValues().next[0][0] = 0;
    MeasurementRecord twiceChecked = good; // BI3 outside at 24 MHz, both its checks
    twiceChecked.editValues().next[2][12] = -44;
    return {
        good,                                                                 // 1
        zeroHertz,                                                            // 2
        twiceChecked,                                                         // 3
        withWires(good, straightBut({4})),                                    // 4
        withWires(good, straightBut({}, {1, 2, 2, 1})),                       // 5
        withWires(good, straightBut({3, 6}, {3, 6, 6, 3})),                   // 6
        withWires(good, straightBut({1, 2, 3, 6}, {1, 3, 3, 1, 2, 6, 6, 2})), // 7
        withWires(good, straightBut({1}, {1, 3})),                            // 8
        withWires(good, straightBut({4, 7, 8}, {7, 8, 8, 7})),                // 9
    };
}

// A record whose wire map was not measured, which only a binary record keeps: the text form has
// every section.
MeasurementRecord unmapped()
{
    MeasurementRecord r = sampleRecord(1);
    r.flags &= ~FLAG_WIREMAP;
    return r;
}

int pdfPageCount(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(programOutput(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestCliVerdicts : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeWhole(at("verdicts.txt"),
                           QByteArray::fromStdString(textOf(builtReports()) + binaryOf({unmapped()}))));
    }

    void inCsvAndJson_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("report");
        // NEXT worst margin dB and MHz, NEXT checks passed within the range, verdict, wire map faults,
        // strict verdict: as the CSV has them.
        QTest::addColumn<QStringList>("expected");

        const QString sample = QStringLiteral(KABVIEW_SOURCE_DIR "/resources/sample.txt");
        const QString built = QStringLiteral("verdicts.txt");
        // The sample's №2 is 0.7 dB inside at 2 MHz with cat 5e; at 0 MHz, below the first point, it
        // would be 3.3 dB outside. Cat 6 draws its line lower: -68.43 at 2 MHz, 5.4 dB outside.
        QTest::newRow("sample №2, cat 5e") << sample << QStringList{"--standard", "0"} << 2
                                           << QStringList{"0.7", "2", "52/52", "matched", "", "matched"};
        QTest::newRow("sample №2, cat 6") << sample << QStringList{"--standard", "1"} << 2
                                          << QStringList{"-5.4", "2", "97/102", "matched", "", "not matched"};
        QTest::newRow("sample №4 reversed pair")
            << sample << QStringList{} << 4
            << QStringList{"1.7", "2", "52/52", "not matched", "reversed pair 3-6", "not matched"};
        // BI4 is 2.7 dB inside at 2 MHz (the worked case of the summary's tests); TX at 0 MHz is far
        // outside, which counts for the checks passed and not for the worst margin.
        QTest::newRow("every pair's worst check at 0 MHz")
            << built << QStringList{} << 1 << QStringList{"2.7", "2", "52/52", "matched", "", "matched"};
        QTest::newRow("TX 68.3 dB outside at 0 MHz")
            << built << QStringList{} << 2 << QStringList{"2.7", "2", "52/52", "matched", "", "matched"};
        // BI3's sample 12 fails both its checks (-0.6 and -0.52 dB): 50 of 53 by the tester's rule, a
        // pass; a check within the range failed, so the strict rule fails it: 50 of the 52 within it.
        QTest::newRow("tester's rule passes 50 of 53")
            << built << QStringList{} << 3
            << QStringList{"-0.6", "24", "50/52", "matched", "", "not matched"};
        QTest::newRow("strict rule fails it")
            << built << QStringList{"--strict"} << 3
            << QStringList{"-0.6", "24", "50/52", "not matched", "", "not matched"};
        QTest::newRow("strict rule passes the 0 MHz failure")
            << built << QStringList{"--strict"} << 2
            << QStringList{"2.7", "2", "52/52", "matched", "", "matched"};
        QTest::newRow("open") << built << QStringList{} << 4
                              << QStringList{"2.7", "2", "52/52", "not matched", "open 4", "not matched"};
        QTest::newRow("short") << built << QStringList{} << 5
                               << QStringList{"2.7", "2", "52/52", "not matched", "short 1-2", "not matched"};
        QTest::newRow("reversed pair")
            << built << QStringList{} << 6
            << QStringList{"2.7", "2", "52/52", "not matched", "reversed pair 3-6", "not matched"};
        QTest::newRow("crossed pairs")
            << built << QStringList{} << 7
            << QStringList{"2.7", "2", "52/52", "not matched", "crossed pairs 1-2/3-6", "not matched"};
        QTest::newRow("miswire") << built << QStringList{} << 8
                                 << QStringList{"2.7",          "2",          "52/52", "not matched",
                                                "miswired 1>3", "not matched"};
        QTest::newRow("two faults at once")
            << built << QStringList{} << 9
            << QStringList{"2.7", "2", "52/52", "not matched", "open 4; reversed pair 7-8", "not matched"};
        QTest::newRow("wire map not measured")
            << built << QStringList{} << 10
            << QStringList{"2.7", "2", "52/52", "matched", "not measured", "matched"};
        QTest::newRow("strict rule names faults alike")
            << built << QStringList{"--strict"} << 6
            << QStringList{"2.7", "2", "52/52", "not matched", "reversed pair 3-6", "not matched"};
    }
    void inCsvAndJson()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(int, report);
        QFETCH(QStringList, expected);
        const QString path = QFileInfo(file).isAbsolute() ? file : at(file);

        const Run csv = cli(QStringList{"summary", "--csv"} + options + QStringList{path});
        QCOMPARE(csv.status, 0);
        QVERIFY(writeWhole(at("summary.csv"), csv.out));
        const QList<QStringList> rows = readCsv(at("summary.csv"));
        QVERIFY(rows.size() > report);
        const QStringList& header = rows[0];
        const QStringList& row = rows[report];
        const auto field = [&](const char* name) {
            return row.value(header.indexOf(QString::fromUtf8(name)));
        };
        QCOMPARE(QStringList({field("NEXT worst margin dB"), field("NEXT worst margin MHz"),
                              field("NEXT checks passed"), field("verdict"), field("wire map faults"),
                              field("strict verdict")}),
                 expected);
        QCOMPARE(field("rule"), QString(options.contains("--strict") ? "strict" : "tester"));

        const Run json = cli(QStringList{"json"} + options + QStringList{path});
        QCOMPARE(json.status, 0);
        const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(doc["rule"].toString(), QString(options.contains("--strict") ? "strict" : "tester"));
        const QJsonObject entry = doc["files"][0]["entries"][report - 1].toObject();
        const QJsonObject next = entry["margins"]["next"].toObject();
        // To the hundredth where the CSV has the tenth.
        QVERIFY2(qAbs(next["worst"]["dB"].toDouble() - expected[0].toDouble()) <= 0.05 + 1e-9,
                 qPrintable(QString::number(next["worst"]["dB"].toDouble())));
        QCOMPARE(next["worst"]["MHz"].toDouble(), expected[1].toDouble());
        const QJsonObject checks = next["checksPassed"].toObject();
        QCOMPARE(QStringLiteral("%1/%2").arg(checks["passed"].toInt()).arg(checks["checks"].toInt()),
                 expected[2]);
        QCOMPARE(entry["verdicts"]["cable"].toString(), expected[3]);
        QCOMPARE(entry["verdicts"]["strictCable"].toString(), expected[5]);
        if (expected[4] == QStringLiteral("not measured")) {
            QVERIFY(entry["wireMapFaults"].isNull());
        } else {
            QStringList faults;
            for (const QJsonValue& fault : entry["wireMapFaults"].toArray())
                faults << fault.toString();
            QCOMPARE(faults.join(QStringLiteral("; ")), expected[4]);
        }
        // A text report as read holds the tester's verdict bits, whatever the rule (the binary record
        // keeps the bits it was saved with): more than 60 % of each pair's whole walk.
        if (expected[4] != QStringLiteral("not measured")) {
            const bool nextPassBit = entry["record"]["flags"].toInteger() & FLAG_NEXT_PASS;
            bool everyPair = true;
            for (const QJsonValue& pair : next["pairs"].toArray())
                everyPair = everyPair && pair["passed"].toInt() * 10 > pair["checks"].toInt() * 6;
            QCOMPARE(nextPassBit, everyPair);
        }
    }

    // Device numbers and file names are text from outside: a spreadsheet must not run them.
    void csvRunsNoFormula()
    {
        const QStringList devices = {"=1+1  ", "@SUM(1", "+cmd|'", "-2+3  ", "\t=1   "};
        std::vector<MeasurementRecord> records;
        for (const QString& device : devices) {
            MeasurementRecord r = sampleRecord(1);
            const QByteArray bytes = device.toLatin1();
            std::copy(bytes.begin(), bytes.end(), r.deviceNumber.begin());
            records.push_back(r);
        }
        const QString crafted = at("=HYPERLINK(1).txt");
        QVERIFY(writeWhole(crafted, QByteArray::fromStdString(textOf(records))));
        const Run run = cli({"summary", "--csv", crafted});
        QCOMPARE(run.status, 0);
        QVERIFY(writeWhole(at("crafted.csv"), run.out));
        const QList<QStringList> rows = readCsv(at("crafted.csv"));
        QCOMPARE(rows.size(), 1 + int(devices.size()));
        for (qsizetype r = 1; r < rows.size(); ++r) {
            QCOMPARE(rows[r][0], QStringLiteral("'=HYPERLINK(1).txt"));
            for (const QString& cell : rows[r]) {
                // A cell that starts as a formula would is a plain number, as a margin below zero is.
                if (!cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell[0])) {
                    bool number = false;
                    cell.toDouble(&number);
                    QVERIFY2(number, qPrintable(cell));
                }
            }
        }
        // The device number itself, behind its apostrophe (a tab the data text leaves out).
        QCOMPARE(rows[1][2], QStringLiteral("'=1+1  "));
        QCOMPARE(rows[2][2], QStringLiteral("'@SUM(1"));
        QCOMPARE(rows[3][2], QStringLiteral("'+cmd|'"));
        QCOMPARE(rows[4][2], QStringLiteral("'-2+3  "));
        QCOMPARE(rows[5][2], QStringLiteral("'=1   "));
    }

    // A report's fingerprint is the SHA-256 of its own bytes in the file, text or binary.
    void fingerprints()
    {
        const std::vector<MeasurementRecord> records = builtReports();
        const std::string text = textOf(std::vector<MeasurementRecord>{records[0], records[3]});
        const std::string binary = binaryOf(std::vector<MeasurementRecord>{records[5]});
        QVERIFY(writeWhole(at("mixed.txt"), QByteArray::fromStdString(text + binary)));
        const Run run = cli({"fingerprint", at("mixed.txt"), at("missing.txt")});
        QCOMPARE(run.status, 1); // the missing file is named and fails the run; the other is printed
        QVERIFY(run.err.contains("missing.txt"));
        const auto sha = [](const std::string& bytes) {
            return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
                .toHex()
                .left(16);
        };
        const QByteArray path = at("mixed.txt").toUtf8();
        QCOMPARE(run.out, path + "\t№1\t" + sha(textOf(records[0])) + "\n" + path + "\t№2\t" +
                              sha(textOf(records[3])) + "\n" + path + "\t№3\t" + sha(binary) + "\n");
    }

    // The sample's certificate read back: PASS and FAIL, the fault named, the checks passed, margins
    // at 2 MHz and above, the rule and the range, the signature block, each report's fingerprint as
    // `fingerprint` prints it and the file's SHA-256, in both languages.
    void certificateReadBack_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("words");   // on the first page
        QTest::addColumn<QStringList>("failing"); // on №4's page
        QTest::addColumn<QString>("pass");        // on №1's page
        QTest::newRow("English")
            << QStringList{"--lang", "en"}
            << QStringList{"Overall result: FAIL", "4 cables: 3 matched, 1 NOT matched",
                           "tester's rule",        "worst margins and checks passed within 1–100 MHz",
                           "0.7 dB at 2 MHz",      "52 of 52",
                           "Tested by:",           "Checked by:",
                           "Signature:",           "Source files (SHA-256)"}
            << QStringList{"FAIL", "reversed pair 3-6", "checks passed"} << "PASS";
        QTest::newRow("Russian, strict rule")
            << QStringList{"--lang", "ru", "--strict"}
            << QStringList{"Общий результат: НЕ ПРОШЁЛ",
                           "строгое правило",
                           "наихудший запас и пройденные проверки в диапазоне 1–100 МГц",
                           "0.7 дБ на 2 МГц",
                           "52 из 52",
                           "Испытания провёл:",
                           "Проверил:",
                           "Подпись:",
                           "Исходные файлы (SHA-256)"}
            << QStringList{"НЕ ПРОШЁЛ", "перевёрнутая пара 3-6"} << "ПРОШЁЛ";
    }
    void certificateReadBack()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, words);
        QFETCH(QStringList, failing);
        QFETCH(QString, pass);
        const QString sample = QStringLiteral(KABVIEW_SOURCE_DIR "/resources/sample.txt");
        const QString pdf = at(QStringLiteral("sample.pdf"));
        const Run run = cli(QStringList{"pdf", "--certificate"} << options << "-o" << pdf << sample);
        QCOMPARE(run.status, 0);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 5);
        for (const QString& word : words)
            QVERIFY2(pages[0].contains(word), qPrintable(word + "\n" + pages[0]));
        QVERIFY(!pages.join(QString()).contains(QStringLiteral(" 0 MHz")));
        QVERIFY(!pages.join(QString()).contains(QStringLiteral(" 0 МГц")));
        QFile file(sample);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(
            pages[0].contains(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));

        // Each cable page: its verdict and its own fingerprint, the one `fingerprint` prints.
        const Run prints = cli({"fingerprint", sample});
        QCOMPARE(prints.status, 0);
        const QStringList lines = QString::fromUtf8(prints.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        for (int k = 0; k < 4; ++k) {
            const QString fingerprint = lines[k].section(QLatin1Char('\t'), 2);
            QCOMPARE(fingerprint.size(), 16);
            const QString& page = pages[k + 1];
            QVERIFY2(page.contains(fingerprint), qPrintable(page));
            for (int other = 0; other < 4; ++other)
                if (other != k)
                    QVERIFY(!page.contains(lines[other].section(QLatin1Char('\t'), 2)));
            if (k == 3) {
                for (const QString& word : failing)
                    QVERIFY2(page.contains(word), qPrintable(word + "\n" + page));
            } else {
                QVERIFY2(page.contains(pass + QStringLiteral(" — ")), qPrintable(page));
                QVERIFY(!page.contains(failing[0] + QStringLiteral(" — ")));
            }
        }
    }

    // Only the cables that failed, by the rule chosen, or the one report asked for: the summary page
    // and one page for each cable kept.
    void certificatePages_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        QTest::newRow("all ten") << QStringList{} << 11;
        QTest::newRow("the six failing by the tester's rule") << QStringList{"--only-failing"} << 7;
        QTest::newRow("the seven failing by the strict rule")
            << QStringList{"--only-failing", "--strict"} << 8;
        QTest::newRow("report 3") << QStringList{"--report", "3"} << 2;
        QTest::newRow("report 3, failing only, passes")
            << QStringList{"--report", "3", "--only-failing"} << 1;
    }
    void certificatePages()
    {
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        const QString pdf = at(QStringLiteral("pages.pdf"));
        QFile::remove(pdf);
        const Run run =
            cli(QStringList{"pdf", "--certificate"} << options << "-o" << pdf << at("verdicts.txt"));
        QCOMPARE(run.status, 0);
        QCOMPARE(pdfPageCount(pdf), pages);
    }

    // A job over the sample with standard 1 (cat 6) keeps its rule: the strict one by default, the
    // tester's when asked, which marks a pass over checks outside the limit PASS* and never PASS; a
    // job file written before the rule was kept reads with the tester's rule.
    void jobRule_data()
    {
        QTest::addColumn<QStringList>("ruleOptions");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("verdict");       // the sample's №2 in the CSV
        QTest::addColumn<QString>("strictVerdict"); // and its strict verdict
        QTest::addColumn<QString>("banner");        // its certificate page's
        QTest::newRow("a new job: strict") << QStringList{} << "strict"
                                           << "not matched"
                                           << "not matched"
                                           << "FAIL — ";
        QTest::newRow("--rule strict") << QStringList{"--rule", "strict"} << "strict"
                                       << "not matched"
                                       << "not matched"
                                       << "FAIL — ";
        QTest::newRow("--rule tester") << QStringList{"--rule", "tester"} << "tester"
                                       << "matched"
                                       << "not matched"
                                       << "PASS* — ";
    }
    void jobRule()
    {
        QFETCH(QStringList, ruleOptions);
        QFETCH(QString, rule);
        const QString job = at(QStringLiteral("sample-%1.kvjob").arg(QTest::currentDataTag()));
        QFile::remove(job);
        const QString sample = QStringLiteral(KABVIEW_SOURCE_DIR "/resources/sample.txt");
        QCOMPARE(
            cli(QStringList{"job", "new", "-o", job, "--standard", "1"} + ruleOptions + QStringList{sample})
                .status,
            0);

        const Run csv = cli({"summary", "--csv", "--job", job});
        QCOMPARE(csv.status, 0);
        QVERIFY(writeWhole(at("job.csv"), csv.out));
        const QList<QStringList> rows = readCsv(at("job.csv"));
        QVERIFY(rows.size() > 2);
        const QStringList& header = rows[0];
        QCOMPARE(header.mid(header.size() - 5),
                 QStringList({"tested", "superseded", "strict verdict", "rule", "remarks"}));
        QTEST(rows[2][header.indexOf("verdict")], "verdict");
        QTEST(rows[2][header.indexOf("strict verdict")], "strictVerdict");
        QCOMPARE(rows[2][header.indexOf("rule")], rule);

        const QString pdf = at(QStringLiteral("job.pdf"));
        QFile::remove(pdf);
        QCOMPARE(cli({"pdf", "--certificate", "-o", pdf, "--job", job}).status, 0);
        const QStringList pages = pdfPages(pdf);
        QVERIFY(pages.size() > 2);
        QVERIFY2(pages[0].contains(rule == "strict" ? "strict rule" : "tester's rule"), qPrintable(pages[0]));
        QFETCH(QString, banner);
        QVERIFY2(pages[2].contains(banner), qPrintable(pages[2]));
        // No page says a plain PASS over a worst margin below zero.
        const QRegularExpression negative(QStringLiteral("worst margin -[0-9]"));
        for (const QString& page : pages.mid(1))
            QVERIFY2(!(page.contains(QStringLiteral("PASS — ")) && page.contains(negative)),
                     qPrintable(page));
    }

    // A job file written before the rule was kept: the tester's rule, no length judged.
    void olderJobReadsTestersRule()
    {
        const QString job = at(QStringLiteral("older.kvjob"));
        const QByteArray sample =
            QFile::encodeName(QStringLiteral(KABVIEW_SOURCE_DIR "/resources/sample.txt"));
        QVERIFY(writeWhole(job, R"({"format": "kabview-job", "version": 1, "standard": 1, "pairs": 4,
                                    "files": [{"path": ")" +
                                    sample + R"("}]})"));
        const Run json = cli({"json", "--job", job});
        QCOMPARE(json.status, 0);
        const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(doc["rule"].toString(), QString("tester"));
        QVERIFY(doc["link"].isNull());
        QCOMPARE(doc["files"][0]["entries"][1]["verdicts"]["cable"].toString(), QString("matched"));
        QCOMPARE(doc["files"][0]["entries"][1]["verdicts"]["strictCable"].toString(), QString("not matched"));
    }

    // A resistance the tester marks ">1000" is named: a remark on the cable's certificate page in the
    // language asked for, and the CSV's last column in its own words; a reading of 1000 Ohm is none.
    void outOfRangeRemarks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("remark"); // on the cable's page
        QTest::newRow("English") << "en"
                                 << "Remarks: resistance BI3, BI4 over 1000 Ohm";
        QTest::newRow("Russian") << "ru"
                                 << "Замечания: сопротивление BI3, BI4 больше 1000 Ом";
    }
    void outOfRangeRemarks()
    {
        QFETCH(QString, language);
        QFETCH(QString, remark);
        MeasurementRecord open = sampleRecord(1);
        open.editValues().resistances = {1000.0f, 12.7f, 1000.1f, 4095.0f};
        const QString file = at(QStringLiteral("open.txt"));
        QVERIFY(writeWhole(file, QByteArray::fromStdString(textOf({sampleRecord(1), open}))));

        const QString pdf = at(QStringLiteral("open.pdf"));
        QFile::remove(pdf);
        QCOMPARE(cli({"pdf", "--certificate", "--lang", language, "-o", pdf, file}).status, 0);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[2].simplified().contains(remark), qPrintable(pages[2]));
        QVERIFY(!pages[1].contains(remark.section(QLatin1Char(':'), 0, 0)));

        const Run csv = cli({"summary", "--csv", file});
        QCOMPARE(csv.status, 0);
        QVERIFY(writeWhole(at("open.csv"), csv.out));
        const QList<QStringList> rows = readCsv(at("open.csv"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].last(), QString("remarks"));
        QCOMPARE(rows[1].last(), QString());
        QCOMPARE(rows[2].last(), QString("resistance BI3, BI4 over 1000 Ohm"));
    }
};

QTEST_GUILESS_MAIN(TestCliVerdicts)
#include "tst_verdicts.moc"
