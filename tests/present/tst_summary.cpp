// The summary rows, their cells and counts in both languages, the tooltip of a failing report, and
// the CSV form. Margins of sampleRecord with cat 5e, worked by hand: its NEXT at sample 0 (0 MHz) is
// -68 + pair against a limit of -68.3, so BI4 is worst at -3.3 dB; its attenuation at sample 0 is
// -pair against twice -1.3, so BI4 is worst at (-3 + 2.6) / 2 = -0.2 dB.

#include "model/Standards.h"
#include "present/Summary.h"
#include "present/SummaryCsv.h"
#include "tests/support/ReportSamples.h"
#include "texts/TextTables.h"

#include <QtTest>

using namespace kv;
using namespace kv::test;

Q_DECLARE_METATYPE(kv::Language)

namespace {

QString cell(const SummaryRow& row, SummaryColumn column, Language language = Language::English,
             const char* separator = ".")
{
    return QString::fromStdString(summaryCell(row, column, interfaceTexts(language).summary, separator));
}

QStringList cells(const SummaryRow& row, Language language = Language::English, const char* separator = ".")
{
    QStringList all;
    for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c)
        all << cell(row, SummaryColumn(c), language, separator);
    return all;
}

MeasurementRecord goodRecord()
{
    MeasurementRecord r = sampleRecord(1);
    r.editValues().lengths = {29.5f, 27.5f, 31.5f, 30.5f};
    return r;
}

} // namespace

class TestSummary : public QObject
{
    Q_OBJECT
private slots:
    void rowOfAGoodReport()
    {
        MeasurementRecord r = goodRecord();
        r.flags &= ~FLAG_NEXT_PASS; // stale bits: the row judges afresh and leaves the record alone
        const MeasurementRecord before = r;
        const SummaryRow row = summaryRowOf("cable.txt", "№12", &r, Evaluation{});
        QCOMPARE(r, before);
        QCOMPARE(row.number, 12);
        QCOMPARE(row.verdict, ReportVerdict::Matched);
        QCOMPARE(cells(row), QStringList({"cable.txt", "12", "042171", "correct", "27.5", "31.5",
                                          "-3.3 dB at 0 MHz", "-0.2 dB at 0 MHz", "matched"}));
        QCOMPARE(row.margins.next.worstPair, 3);
        QCOMPARE(cells(row, Language::Russian, ","),
                 QStringList({"cable.txt", "12", "042171", "верна", "27,5", "31,5", "-3,3 дБ на 0 МГц",
                              "-0,2 дБ на 0 МГц", "соответствует"}));

        // A 2-pair cable: lengths and margins of TX and RX alone.
        const SummaryRow two = summaryRowOf("cable.txt", "№12", &r, Evaluation{&standardAt(0), false});
        QCOMPARE(cells(two).mid(4, 4), QStringList({"27.5", "29.5", "-1.3 dB at 0 MHz", "0.8 dB at 0 MHz"}));
    }

    void rowsThatLackValues()
    {
        MeasurementRecord bare = withCrossedPair(goodRecord());
        bare.flags = FLAG_WIREMAP | FLAG_NEXT;
        const SummaryRow notMeasured = summaryRowOf("a.txt", "№2", &bare, Evaluation{});
        QCOMPARE(notMeasured.verdict, ReportVerdict::NotMatched);
        QCOMPARE(cells(notMeasured), QStringList({"a.txt", "2", "042171", "NOT correct", "", "",
                                                  "-3.3 dB at 0 MHz", "not measured", "NOT matched"}));

        const MeasurementRecord error = MeasurementRecord::fresh(17);
        const QStringList errorCells = {"a.txt", "4", "", "", "", "", "", "", "error"};
        QCOMPARE(cells(summaryRowOf("a.txt", "№4 - ERROR", &error, Evaluation{})), errorCells);
        QCOMPARE(cells(summaryRowOf("a.txt", "№4 - ERROR", nullptr, Evaluation{})), errorCells);
        QCOMPARE(cells(summaryRowOf("a.txt", "№4 - ERROR", nullptr, Evaluation{}), Language::Russian).last(),
                 QString::fromUtf8("ошибка"));
        // A text without ordinal shows as it is.
        QCOMPARE(cell(summaryRowOf("a.txt", "x", nullptr, Evaluation{}), SummaryColumn::Number), "x");
    }

    void margins_data()
    {
        QTest::addColumn<double>("margin");
        QTest::addColumn<QString>("shown");
        QTest::newRow("on the limit") << 0.0 << "0.0";
        QTest::newRow("just inside") << 0.04 << "0.0";
        QTest::newRow("just outside keeps its sign") << -0.04 << "-0.0";
        QTest::newRow("rounded") << -0.0848 << "-0.1";
        QTest::newRow("far inside") << 55.4333 << "55.4";
    }
    void margins()
    {
        QFETCH(double, margin);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(formatMargin(margin, ".")), shown);
    }

    void counts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QList<int>>("counts"); // matched, not matched, errors
        QTest::addColumn<QString>("line");
        const Language en = Language::English;
        const Language ru = Language::Russian;
        QTest::newRow("en many") << en << QList<int>{688, 12, 1}
                                 << "700 cables: 688 matched, 12 NOT matched, 1 error";
        QTest::newRow("en one") << en << QList<int>{1, 0, 0} << "1 cable: 1 matched, 0 NOT matched, 0 errors";
        QTest::newRow("ru many") << ru << QList<int>{688, 12, 1}
                                 << "700 кабелей: 688 соответствуют, 12 НЕ соответствуют, 1 ошибка";
        QTest::newRow("ru 21, 2") << ru << QList<int>{21, 0, 2}
                                  << "21 кабель: 21 соответствует, 0 НЕ соответствуют, 2 ошибки";
        QTest::newRow("ru 11 to 14") << ru << QList<int>{101, 11, 14}
                                     << "112 кабелей: 101 соответствует, 11 НЕ соответствуют, 14 ошибок";
        QTest::newRow("ru 2 to 4") << ru << QList<int>{2, 1, 5}
                                   << "3 кабеля: 2 соответствуют, 1 НЕ соответствует, 5 ошибок";
    }
    void counts()
    {
        QFETCH(Language, language);
        QFETCH(QList<int>, counts);
        QFETCH(QString, line);
        std::vector<SummaryRow> rows;
        const ReportVerdict verdicts[] = {ReportVerdict::Matched, ReportVerdict::NotMatched,
                                          ReportVerdict::Error};
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < counts[v]; ++i) {
                rows.emplace_back();
                rows.back().verdict = verdicts[v];
            }
        const SummaryCounts c = countsOf(rows);
        QCOMPARE(c.reports(), int(rows.size()));
        QCOMPARE(QString::fromStdString(countsLine(c, interfaceTexts(language).summary)), line);
    }

    void failureToolTip_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("tip");
        QTest::newRow("English") << Language::English
                                 << "Cable NOT matched standard TIA/EIA-568-A cat 5e\n"
                                    "Wire map: NOT correct\n"
                                    "NEXT: NOT matched, worst margin -28.3 dB at 0 MHz\n"
                                    "Attenuation: not measured";
        QTest::newRow("Russian")
            << Language::Russian
            << "Кабель НЕ соответствует стандарту TIA/EIA-568-A cat 5e\n"
               "Карта проводов: разводка НЕ верна\n"
               "Перекрестные помехи: НЕ соответствуют, наихудший запас -28,3 дБ на 0 МГц\n"
               "Затухание: не измерялось";
    }
    void failureToolTip()
    {
        QFETCH(Language, language);
        QFETCH(QString, tip);
        const InterfaceTexts texts = interfaceTexts(language);
        const char* separator = language == Language::Russian ? "," : ".";
        const auto tipOf = [&](const MeasurementRecord& r) {
            return QString::fromStdString(kv::failureToolTip(summaryRowOf("", "", &r, Evaluation{}),
                                                             standardAt(0).name, texts.dataText,
                                                             texts.summary, separator));
        };
        // Every pair's NEXT 40 dB from 0 MHz: -68.3 - (-40) on the limit line below 1 MHz.
        MeasurementRecord failing = withFlatNext(withCrossedPair(goodRecord()), 0xF, -40);
        failing.flags &= ~FLAG_ATTENUATION;
        QCOMPARE(tipOf(failing), tip);
        QVERIFY(tipOf(goodRecord()).isEmpty());
    }

    void csv()
    {
        MeasurementRecord measured = goodRecord();
        MeasurementRecord bare = withCrossedPair(goodRecord());
        bare.flags = FLAG_WIREMAP | FLAG_NEXT;
        const std::vector<SummaryRow> rows = {
            summaryRowOf("cable.txt", "№1", &measured, Evaluation{}),
            summaryRowOf("a \"b\", c\n.txt", "№2", &bare, Evaluation{}),
            summaryRowOf("bad\xff.txt", "№3 - ERROR", nullptr, Evaluation{}),
        };
        const std::string csv = summaryCsvHeader() + summaryCsvLines(rows);
        QCOMPARE(QString::fromStdString(csv),
                 QString::fromUtf8("file,number,device,wire map,shortest length m,longest length m,"
                                   "NEXT worst margin dB,NEXT worst margin MHz,attenuation worst margin dB,"
                                   "attenuation worst margin MHz,verdict\r\n"
                                   "cable.txt,1,042171,correct,27.5,31.5,-3.3,0,-0.2,0,matched\r\n"
                                   "\"a \"\"b\"\", c\n.txt\",2,042171,not correct,,,-3.3,0,,,not matched\r\n"
                                   "bad\xEF\xBF\xBD.txt,3,,,,,,,,,error\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestSummary)
#include "tst_summary.moc"
