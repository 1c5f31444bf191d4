// The summary rows, their cells and counts in both languages, the tooltips of reports, and the CSV
// form. Margins of sampleRecord with cat 5e, worked by hand. Its NEXT at sample 0 (0 MHz, below the
// table's first point) is -68 + pair against a limit of -68.3: every pair fails that one check, 52 of
// 53 pass. At sample 1 (2 MHz), the worst within the range, it is -68 + pair against -62.3: BI4 has
// the least margin, 2.7 dB. Its attenuation at sample 0 is -pair against twice -1.3, which BI4 alone
// fails (52 of 53); at sample 1 BI4's -3 against twice -2.7 leaves (-3 + 5.4) / 2 = 1.2 dB.

#include "model/Standards.h"
#include "present/Summary.h"
#include "present/SummaryCsv.h"
#include "tests/support/ReportSamples.h"
#include "texts/TextTables.h"

#include <QtTest>

using namespace kv;
using namespace kv::test;

// Turns measurement records with known values into summary rows and compares what is shown of
// them, as table cells, counts, tooltips and CSV, with literal text. Records start from
// goodRecord(), a test spoils single fields or flags, and summaryRowOf() judges the result; the
// formatters then work on the row alone, taking language texts and decimal separator as arguments.
// The counts test skips the records and sets verdicts on blank rows. No state is shared between
// tests. The declaration below lets the data tables carry a Language through QVariant.
Q_DECLARE_METATYPE(kv::Language)

namespace {

// The defaults give the English form with a decimal point. Language and separator are independent
// arguments, so a Russian expectation has to pass both.
QString cell(const SummaryRow& row, SummaryColumn column, Language language = Language::English,
             const char* separator = ".")
{
    return QString::fromStdString(summaryCell(row, column, interfaceTexts(language).summary, separator));
}

// Walks the columns by casting 0 to SUMMARY_COLUMN_COUNT - 1, so the expected lists below follow
// the order of the enum; a column inserted into SummaryColumn shifts each of them.
QStringList cells(const SummaryRow& row, Language language = Language::English, const char* separator = ".")
{
    QStringList all;
    for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c)
        all << cell(row, SummaryColumn(c), language, separator);
    return all;
}

// The lengths are deliberately out of order: the shortest, 27.5 m, belongs to pair 1 and the
// longest, 31.5 m, to pair 2, so taking the first and last pair would not give the expected cells.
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
    // Follows one matching report through all its columns in both languages, then judges the same
    // record again as a 2-pair cable.
    void rowOfAGoodReport()
    {
        MeasurementRecord r = goodRecord();
        r.flags &= ~FLAG_NEXT_PASS; // stale bits: the row judges afresh and leaves the record alone
        const MeasurementRecord before = r;
        const SummaryRow row = summaryRowOf("cable.txt", "№12", &r, Evaluation{});
        QCOMPARE(r, before);
        QCOMPARE(row.number, 12);
        QCOMPARE(row.verdict, ReportVerdict::Matched);
        QCOMPARE(cells(row),
                 QStringList({"cable.txt", "12", "042171", "correct", "27.5", "31.5", "2.7 dB at 2 MHz",
                              "52 of 52", "1.2 dB at 2 MHz", "52 of 52", "matched"}));
        // Pair indices count from 0, so 3 is BI4: -62.3 - (-68 + 3) = 2.7 dB. The worst pair goes
        // by margin and the weakest by passed checks, so the two can name different pairs.
        QCOMPARE(row.margins.next.worstPair, 3);
        // With equal counts the lowest index wins.
        QCOMPARE(row.margins.next.weakestPair, 0); // all four pass 52: the first
        // Every pair passes every attenuation check within the range too: the first.
        QCOMPARE(row.margins.attenuation.weakestPair, 0);
        QCOMPARE(cells(row, Language::Russian, ","),
                 QStringList({"cable.txt", "12", "042171", "верна", "27,5", "31,5", "2,7 дБ на 2 МГц",
                              "52 из 52", "1,2 дБ на 2 МГц", "52 из 52", "соответствует"}));

        // A 2-pair cable: lengths and margins of TX and RX alone; TX's attenuation passes every check.
        const SummaryRow two = summaryRowOf("cable.txt", "№12", &r, Evaluation{&standardAt(0), false});
        // mid(4, 6) skips file, number, device and wire map and leaves out the verdict. Only pairs
        // 0 and 1 count now: the longest length drops from 31.5 to 29.5 m, and pair 1 sets both
        // margins, -62.3 - (-68 + 1) = 4.7 dB and (-1 + 5.4) / 2 = 2.2 dB.
        QCOMPARE(cells(two).mid(4, 6),
                 QStringList({"27.5", "29.5", "4.7 dB at 2 MHz", "52 of 52", "2.2 dB at 2 MHz", "52 of 52"}));
    }

    // Covers reports with some or all measurements absent, where a cell must be blank or say so
    // instead of showing a number left in the record.
    void rowsThatLackValues()
    {
        MeasurementRecord bare = withCrossedPair(goodRecord());
        // Replacing the whole flag set drops length and attenuation although their values are
        // still in the record. The lengths then show as blanks, while attenuation says "not
        // measured" in its margin cell and leaves its count blank.
        bare.flags = FLAG_WIREMAP | FLAG_NEXT;
        const SummaryRow notMeasured = summaryRowOf("a.txt", "№2", &bare, Evaluation{});
        QCOMPARE(notMeasured.verdict, ReportVerdict::NotMatched);
        QCOMPARE(cells(notMeasured),
                 QStringList({"a.txt", "2", "042171", "reversed pair 1-2", "", "", "2.7 dB at 2 MHz",
                              "52 of 52", "not measured", "", "NOT matched"}));

        // An error report gives the same cells with a fresh record as with none at all: the device
        // number 17 does not show, and only file, ordinal and verdict are filled.
        const MeasurementRecord error = MeasurementRecord::fresh(17);
        const QStringList errorCells = {"a.txt", "4", "", "", "", "", "", "", "", "", "error"};
        QCOMPARE(cells(summaryRowOf("a.txt", "№4 - ERROR", &error, Evaluation{})), errorCells);
        QCOMPARE(cells(summaryRowOf("a.txt", "№4 - ERROR", nullptr, Evaluation{})), errorCells);
        QCOMPARE(cells(summaryRowOf("a.txt", "№4 - ERROR", nullptr, Evaluation{}), Language::Russian).last(),
                 QString::fromUtf8("ошибка"));
        // A text without ordinal shows as it is.
        QCOMPARE(cell(summaryRowOf("a.txt", "x", nullptr, Evaluation{}), SummaryColumn::Number), "x");
    }

    // Margins are shown with one decimal. A failing margin that rounds to zero must stay
    // distinguishable from a passing one, hence "-0.0" for -0.04 against "0.0" for 0.04.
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

    // The cable total leaves out the errors: 688 + 12 gives 700 cables, with the 1 error listed
    // beside them. Each number in the line picks its own word form.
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
        // In Russian 21 takes the singular, 0 the plural, and 2 the form used for 2 to 4.
        QTest::newRow("ru 21, 2") << ru << QList<int>{21, 0, 2}
                                  << "21 кабель: 21 соответствует, 0 НЕ соответствуют, 2 ошибки";
        // The last digit alone does not decide: 101 takes the singular but 11 does not, and 112
        // and 14 take the form for many although they end in 2 and 4.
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
        // Builds as many rows as the table asks for, with nothing but the verdict set, since that
        // is all the counting needs.
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < counts[v]; ++i) {
                rows.emplace_back();
                rows.back().verdict = verdicts[v];
            }
        const SummaryCounts c = countsOf(rows);
        // Unlike the cable total in the line, reports() includes the errors: 701 for 688, 12 and
        // 1.
        QCOMPARE(c.reports(), int(rows.size()));
        QCOMPARE(QString::fromStdString(countsLine(c, interfaceTexts(language).summary)), line);
    }

    // The failing tip has a line for the wire map fault and one for the attenuation that was not
    // measured; the matched tip has no wire map line, as a correct map needs no remark. The range
    // in the text is why 52 checks are counted and not 53: sample 0 lies below 1 MHz.
    void toolTips_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("failingTip");
        QTest::addColumn<QString>("matchedTip");
        QTest::newRow("English")
            << Language::English
            << "Cable NOT matched standard TIA/EIA-568-A cat 5e\n"
               "Wire map: reversed pair 1-2\n"
               "NEXT: NOT matched, 25 of 52 checks within 1–100 MHz passed, worst margin -22.3 dB at 2 MHz\n"
               "Attenuation: not measured"
            << "Cable matched standard TIA/EIA-568-A cat 5e\n"
               "NEXT: 52 of 52 checks within 1–100 MHz passed, worst margin 2.7 dB at 2 MHz\n"
               "Attenuation: 52 of 52 checks within 1–100 MHz passed, worst margin 1.2 dB at 2 MHz";
        QTest::newRow("Russian")
            << Language::Russian
            << "Кабель НЕ соответствует стандарту TIA/EIA-568-A cat 5e\n"
               "Карта проводов: перевёрнутая пара 1-2\n"
               "Перекрестные помехи: НЕ соответствуют, пройдено 25 из 52 проверок в диапазоне 1–100 МГц, "
               "наихудший запас -22,3 дБ "
               "на 2 МГц\n"
               "Затухание: не измерялось"
            << "Кабель соответствует стандарту TIA/EIA-568-A cat 5e\n"
               "Перекрестные помехи: пройдено 52 из 52 проверок в диапазоне 1–100 МГц, наихудший запас 2,7 "
               "дБ на 2 МГц\n"
               "Затухание: пройдено 52 из 52 проверок в диапазоне 1–100 МГц, наихудший запас 1,2 дБ на 2 МГц";
    }
    void toolTips()
    {
        QFETCH(Language, language);
        QFETCH(QString, failingTip);
        QFETCH(QString, matchedTip);
        const InterfaceTexts texts = interfaceTexts(language);
        const char* separator = language == Language::Russian ? "," : ".";
        // The standard's name is handed over separately from the evaluation, so whoever changes
        // the Evaluation here must change the name with it.
        const auto tipOf = [&](const MeasurementRecord& r) {
            return QString::fromStdString(kv::verdictToolTip(summaryRowOf("", "", &r, Evaluation{}),
                                                             standardAt(0).name, texts.dataText,
                                                             texts.summary, separator));
        };
        // Every pair's NEXT -40 dB: -62.3 - (-40) at 2 MHz, the lowest limit within the range.
        MeasurementRecord failing = withFlatNext(withCrossedPair(goodRecord()), 0xF, -40);
        // The attenuation values stay in the record; clearing the flag alone must turn the line
        // into "not measured".
        failing.flags &= ~FLAG_ATTENUATION;
        QCOMPARE(tipOf(failing), failingTip);
        QCOMPARE(tipOf(goodRecord()), matchedTip);
        // Without a record there is nothing to explain, so the tip is empty, not a heading without
        // details.
        QVERIFY(QString::fromStdString(kv::verdictToolTip(summaryRowOf("", "", nullptr, Evaluation{}), "",
                                                          texts.dataText, texts.summary, separator))
                    .isEmpty());
    }

    // The CSV; a resistance the tester marks ">1000" is a remark, unless the resistance was not measured.
    void csv()
    {
        MeasurementRecord measured = goodRecord();
        measured.editValues().resistances[1] = 1000.0f; // the highest the tester measures: no remark
        MeasurementRecord bare = withCrossedPair(goodRecord());
        bare.flags = FLAG_WIREMAP | FLAG_NEXT;
        // 5000 is over the limit, but the flags set above leave out the resistance, so this row's
        // remarks must stay empty.
        bare.editValues().resistances[0] = 5000.0f;
        MeasurementRecord unmapped = goodRecord();
        unmapped.flags &= ~FLAG_WIREMAP;
        // Just over 1000, to pin the comparison as strictly greater; together with pair 3 below,
        // it makes the remark name two pairs, BI3 and BI4.
        unmapped.editValues().resistances[2] = 1000.1f;
        unmapped.editValues().resistances[3] = 65535.0f;
        // Each file name tries one rule of the text form: a plain name, one with quotes, comma and
        // line break, one with a byte that is not valid UTF-8, and one that begins like a formula.
        const std::vector<SummaryRow> rows = {
            summaryRowOf("cable.txt", "№1", &measured, Evaluation{}),
            summaryRowOf("a \"b\", c\n.txt", "№2", &bare, Evaluation{}),
            summaryRowOf("bad\xff.txt", "№3 - ERROR", nullptr, Evaluation{}),
            summaryRowOf("-2+3.txt", "№4", &unmapped, Evaluation{}),
        };
        const std::string csv = summaryCsvHeader() + summaryCsvLines(rows);
        // Fields with a comma, quote or line break are quoted, inner quotes are doubled, and the
        // invalid byte becomes U+FFFD. Rows end in CR LF, while the line break inside the quoted
        // name stays a bare LF. The attenuation that was not measured leaves empty fields, but a
        // missing wire map is written out in both of its columns. No language is passed in, so the
        // CSV wording does not follow the interface.
        QCOMPARE(
            QString::fromStdString(csv),
            QString::fromUtf8("file,number,device,wire map,shortest length m,longest length m,"
                              "NEXT worst margin dB,NEXT worst margin MHz,attenuation worst margin dB,"
                              "attenuation worst margin MHz,verdict,NEXT checks passed,attenuation checks "
                              "passed,wire map faults,strict verdict,rule,remarks\r\n"
                              "cable.txt,1,042171,correct,27.5,31.5,2.7,2,1.2,2,matched,52/52,52/52,,matched,"
                              "tester,\r\n"
                              "\"a \"\"b\"\", c\n.txt\",2,042171,not correct,,,2.7,2,,,not matched,52/52,,"
                              "reversed pair 1-2,not matched,tester,\r\n"
                              "bad\xEF\xBF\xBD.txt,3,,,,,,,,,error,,,,error,tester,\r\n"
                              "'-2+3.txt,4,042171,not measured,27.5,31.5,2.7,2,1.2,2,matched,52/52,52/52,"
                              "not measured,matched,tester,\"resistance BI3, BI4 over 1000 Ohm\"\r\n"));
        // The phrase comes from the caller, so the same row can give its remark in another
        // language than the CSV's.
        QCOMPARE(QString::fromStdString(
                     remarksOf(rows[3], interfaceTexts(Language::Russian).summary.resistanceOver)),
                 QString::fromUtf8("сопротивление BI3, BI4 больше 1000 Ом"));
    }

    // Text from a file or a user that a spreadsheet would run as a formula keeps an apostrophe in front;
    // anything else, numbers with their signs among them, stays as it is.
    void spreadsheetSafeCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        // Each sample starts with a character that triggers the apostrophe; tab and carriage
        // return count as well as the four signs.
        for (const char* formula : {"=1+1", "+cmd|'", "-2+3", "@SUM(1", "\tx", "\rx"})
            QTest::newRow(formula) << formula << QStringLiteral("'") + formula;
        // Only the first character decides: "a=1" and " =1" pass unchanged, and a text that
        // already begins with an apostrophe gets no second one.
        for (const char* plain : {"", "042171", "a=1", "'quoted", " =1", "№1"})
            QTest::newRow(plain) << plain << plain;
    }
    void spreadsheetSafeCells()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(QString::fromStdString(spreadsheetSafe(text.toStdString())), cell);
    }
};

// Creates no application object, so a test added here must not depend on one, for example through
// an event loop or widgets. The moc include has to follow the class because Q_OBJECT is used in a
// source file.
QTEST_APPLESS_MAIN(TestSummary)
#include "tst_summary.moc"
