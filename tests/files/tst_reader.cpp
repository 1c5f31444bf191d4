/*
 * Checks how scanned bytes become entries and which values the records in them get, for text
 * reports, binary records and files that mix the two. Small helpers build report text from
 * sections, so a row can leave out, repeat or damage one part. Table rows feed `entries`, which
 * compares numbering, error lines and the cut-off state, and `values`, which wraps the row's
 * sections in a begin and an end line and reads back one field. The later tests look at single
 * rules: the identification line, reports without values, the two binary lengths and rounding to a
 * step.
 */
#include "files/BinaryReport.h"
#include "files/TextReportReader.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace kv;
using namespace kv::test;

namespace {

// The line ends belong to the constant, so pieces can be joined without separators and the
// expected line numbers further down can be added up.
const std::string BEGIN = "---Report begin---\r\n";
const std::string END = "---Report end  ---\r\n\r\n";

// Gives five lines: the header and one labelled value for each of the four pairs. The values are
// passed as text so that rows can try malformed numbers.
std::string floats(const std::string& header, const char* a, const char* b, const char* c, const char* d)
{
    return header + "\r\nTX\t" + a + "\r\nRX\t" + b + "\r\nBI3\t" + c + "\r\nBI4\t" + d + "\r\n";
}

const std::string RESISTANCE = floats("Resistance, Ohm", "1", "2", "3", "4");
const std::string NOISE = floats("Noise, dB", "-60", "-61", "-62", "-63");

// A header followed by `count` integer lines, the first `first` and the rest 0.
std::string integers(const std::string& header, int count, const std::string& first = "0")
{
    // The first value is written here, so the loop starts at 1 and the section has `count` + 1
    // lines with its header. A count of 0 would still give one value.
    std::string s = header + "\r\n" + first + "\r\n";
    for (int i = 1; i < count; ++i)
        s += "0\r\n";
    return s;
}

// One section for each of the four pairs, 4 * (count + 1) lines in all: 404 lines for a count of
// 100.
std::string group(const std::string& title, int count)
{
    std::string s;
    for (const char* pair : {"TX]", "RX]", "BI3]", "BI4]"})
        s += integers(title + " [Pair " + pair, count);
    return s;
}

// Works by length alone, so the report has to end with END. A full sample of 1409 lines keeps
// 1407.
std::string withoutEnd(const std::string& report)
{
    return report.substr(0, report.size() - END.size());
}

// The entries' error lines: 0 for a good entry, -1 for an error entry without a line.
QList<int> errorLinesOf(const ReportScan& entries)
{
    QList<int> lines;
    for (const auto& e : entries)
        lines << (e.isError() && e.errorLine == 0 ? -1 : int(e.errorLine));
    return lines;
}

// Lets a table row name a field by text. The last character is the index, as in "resistance3"; for
// "velocity" and "flags" it is no digit, so toInt gives 0 and the index goes unused. Values are
// widened to double so that one column serves floats, bytes and flags.
double fieldOf(const MeasurementRecord& r, const QString& name)
{
    const int i = name.right(1).toInt();
    if (name.startsWith("resistance"))
        return r.values().resistances[i];
    if (name.startsWith("noise"))
        return r.values().noise[i];
    if (name.startsWith("length"))
        return r.values().lengths[i];
    if (name == "velocity")
        return r.velocityFactor;
    if (name.startsWith("wire"))
        return r.values().wireMap[i];
    if (name.startsWith("next"))
        return r.values().next[0][i];
    // Only the low six bits, which say what was measured, are compared, so a row does not depend
    // on what the evaluation adds above them.
    if (name == "flags")
        return r.flags & 0x3f;
    // qFatal ends the program, so no return is needed after it and a misspelt field name cannot
    // pass for a value of 0.
    qFatal("unknown field");
}

std::string longRecord(const MeasurementRecord& r)
{
    std::string s;
    appendBinaryRecord(s, r);
    return s;
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once for each row.
class TestReader : public QObject
{
    Q_OBJECT
private slots:
    void writtenReportReadsBack()
    {
        const MeasurementRecord original = sampleRecord(3);
        const auto entries = parse(textOf(original));
        // QCOMPARE leaves the function on a mismatch, so with this check first the access to
        // entries[0] below cannot go out of range. Several tests below rely on the same order.
        QCOMPARE(entryTexts(entries), QStringList{"№1"});
        QVERIFY(!entries[0].error);
        const MeasurementRecord& read = *entries[0].record;
        QCOMPARE(read.flags & 0x3f, 0x3fu);
        QVERIFY(read.flags & FLAG_WIREMAP_GOOD); // evaluated by the reader
        // Text keeps one decimal of a measured float, so the record is held against what
        // asReadFromText makes of the original, not against the original itself.
        QVERIFY(read == asReadFromText(original, read));
    }

    void entries_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("errorLines");
        QTest::addColumn<bool>("incomplete"); // a last report cut off, without an entry

        // Begin and identification take 2 lines, resistance and noise 5 each, lengths with the
        // factor 6, length data 4 * 129, NEXT and attenuation 4 * 101 each, the wire map 65 and
        // the end 2. In the second row the third begin line is therefore 1409 + 1407 + 1 = 2817.
        const std::string r = textOf(sampleRecord(1)); // 1409 lines
        const auto row = [](const char* name, const std::string& text) -> QTestData& {
            return QTest::newRow(name) << QByteArray::fromStdString(text);
        };
        row("three reports", r + r + r) << QStringList{"№1", "№2", "№3"} << QList<int>{0, 0, 0} << false;
        // The third begin line ends the second report; the third report is not opened and its
        // first section adds the next error entry.
        row("missing end line", r + withoutEnd(r) + r)
            << QStringList{"№1", "№2 - ERROR", "№3 - ERROR"} << QList<int>{0, 2817, 2817} << false;
        row("header before any begin line", "notes\r\n" + NOISE + r)
            << QStringList{"№1 - ERROR", "№2"} << QList<int>{1, 0} << false;
        row("end line outside a report", END + r)
            << QStringList{"№1 - ERROR", "№2"} << QList<int>{1, 0} << false;
        // Without the empty line the next begin line loses its first two bytes.
        row("no empty line after end", r.substr(0, r.size() - 2) + r + r)
            << QStringList{"№1", "№2 - ERROR", "№3"} << QList<int>{0, 1410, 0} << false;
        row("report open at the end", r + withoutEnd(r)) << QStringList{"№1"} << QList<int>{0} << true;
        // A begin line that is itself cut off opens no report, so the data does not count as
        // incomplete.
        row("data ends inside a header", r + "---Report beg") << QStringList{"№1"} << QList<int>{0} << false;
        // Thirty characters reach one letter into the BI3 line: 17 for the header line, 6 for TX,
        // 6 for RX and 1 more.
        row("data ends inside a section", BEGIN + RESISTANCE.substr(0, 30))
            << QStringList{} << QList<int>{} << true;
        row("end line without line ends", BEGIN + RESISTANCE + "---Report end  ---")
            << QStringList{"№1"} << QList<int>{0} << false;
        row("no header at all", "hello\r\nworld") << QStringList{} << QList<int>{} << false;
        row("empty", "") << QStringList{} << QList<int>{} << false;
        row("section follows itself", BEGIN + NOISE + NOISE + END)
            << QStringList{"№1 - ERROR"} << QList<int>{7} << false;
        row("group entered in the middle", BEGIN + RESISTANCE + integers("Length data [Pair RX]", 128) + END)
            << QStringList{"№1 - ERROR"} << QList<int>{7} << false;
        row("group broken off", BEGIN + integers("NEXT, dB [Pair TX]", 100) +
                                    integers("NEXT, dB [Pair RX]", 100) + group("Attenuation, dB", 100) + END)
            << QStringList{"№1 - ERROR"} << QList<int>{204} << false;
        // Unlike a single section, a complete group may follow itself: it starts again with its TX
        // pair.
        row("group follows itself", BEGIN + group("NEXT, dB", 100) + group("NEXT, dB", 100) + END)
            << QStringList{"№1"} << QList<int>{0} << false;
        row("other order, sections missing", BEGIN + NOISE + integers("Wires data", 64) + RESISTANCE + END)
            << QStringList{"№1"} << QList<int>{0} << false;
        row("begin line inside a report", BEGIN + RESISTANCE + BEGIN + NOISE + END)
            << QStringList{"№1 - ERROR", "№2 - ERROR"} << QList<int>{7, 7} << false;
        // Errors while skipping add nothing; a binary record ends the skipping like a begin line.
        const std::string binary = longRecord(sampleRecord(2));
        // The binary record breaks off the open report, and this error comes without a text line,
        // hence -1.
        row("binary record interrupts a report", BEGIN + RESISTANCE + binary + r)
            << QStringList{"№1 - ERROR", "№2", "№3"} << QList<int>{-1, 0, 0} << false;
        row("binary record after an error", NOISE + NOISE + binary + NOISE)
            << QStringList{"№1 - ERROR", "№2", "№3 - ERROR"} << QList<int>{1, 0, 1} << false;
    }

    void entries()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, errorLines);
        QFETCH(bool, incomplete);
        // The string behind the span lives only until the end of this statement, so the entries
        // used below must not depend on the scanned bytes.
        const ReportScan scan = scanReports(spanOf(text.toStdString()), Evaluation{});
        QCOMPARE(scan.lastReportIncomplete, incomplete);
        QCOMPARE(entryTexts(scan), texts);
        QCOMPARE(errorLinesOf(scan), errorLines);
        for (const auto& e : scan) {
            QCOMPARE(e.isError(), e.text().ends_with(" - ERROR"));
            QCOMPARE(e.record == nullptr, e.isError()); // an error entry keeps its line, not a record
            QVERIFY(e.isError() || e.errorLine == 0);
        }
    }

    void values_data()
    {
        QTest::addColumn<QByteArray>("sections");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");

        const auto row = [](const char* name, const std::string& sections, const char* field,
                            double expected) {
            QTest::newRow(name) << QByteArray::fromStdString(sections) << QString(field) << expected;
        };
        const auto resistance = [](const char* value) {
            return floats("Resistance, Ohm", value, "0", "0", "0");
        };
        const auto wire = [](const char* value) { return integers("Wires data", 64, value); };
        const double inf = std::numeric_limits<double>::infinity();

        // The label is not looked at: what follows the TAB is the value, and its place among the
        // four decides the pair.
        row("label abc", "Resistance, Ohm\r\nabc\t12.5\r\nRX\t1\r\nBI3\t2\r\nBI4\t3\r\n", "resistance0",
            12.5);
        // The line without a TAB is passed over, so 1.5 from the RX line lands at index 0. Five
        // lines are given so that four values remain.
        row("label line without TAB",
            "Resistance, Ohm\r\nTX 9.0\r\nRX\t1.5\r\nBI3\t2\r\nBI4\t3\r\nBI5\t4\r\n", "resistance0", 1.5);
        // The fourth value comes from the noise section, whose header is passed over unseen.
        const std::string threeLines = "Resistance, Ohm\r\nTX\t1\r\nRX\t2\r\nBI3\t3\r\n" + NOISE;
        row("three resistance lines", threeLines, "resistance3", -60);
        // Because the noise header was passed over, its bit stays clear, and the noise lines left
        // over do no harm to the report.
        row("three resistance lines: no noise", threeLines, "flags", FLAG_RESISTANCE);
        // The lengths section in between is needed: a noise section directly after another is an
        // error, as a row of `entries_data` shows.
        row("second noise section wins",
            NOISE + floats("Lengths, m", "1", "2", "3", "4") + floats("Noise, dB", "-70.5", "0", "0", "0"),
            "noise0", -70.5);
        row("velocity factor", "Lengths, m\r\nK_ukoroch=1.99\r\nTX\t7.5\r\nRX\t1\r\nBI3\t1\r\nBI4\t1\r\n",
            "velocity", 1.99);
        // The factor line takes none of the four places, so TX stays at index 0.
        row("velocity factor line taken",
            "Lengths, m\r\nK_ukoroch=1.99\r\nTX\t7.5\r\nRX\t1\r\nBI3\t1\r\nBI4\t1\r\n", "length0", 7.5);
        row("no velocity factor", floats("Lengths, m", "1", "2", "3", "4"), "velocity", 1.41);
        // The wire map keeps the low 8 bits as an unsigned byte: 300 - 256 = 44, and -1 becomes
        // 255.
        row("300", wire("300"), "wire0", 44);
        row("-1 in the wire map", wire("-1"), "wire0", 255);
        const std::string nextRest = integers("NEXT, dB [Pair RX]", 100) +
                                     integers("NEXT, dB [Pair BI3]", 100) +
                                     integers("NEXT, dB [Pair BI4]", 100);
        // NEXT samples are signed bytes, so 200 becomes 200 - 256 = -56. The other three pairs
        // follow because a group broken off makes the report an error.
        row("NEXT 200", integers("NEXT, dB [Pair TX]", 100, "200") + nextRest, "next0", -56);
        row("NEXT -60", integers("NEXT, dB [Pair TX]", 100, "-60") + nextRest, "next0", -60);
        // Beyond 32 bits a value saturates before its low 8 bits are taken.
        row("2^32 saturates", wire("4294967296"), "wire0", 255);
        // Saturation gives -2^31, whose low byte is 0, and for the row above 2^31 - 1, whose low
        // byte is 255. Plain wrapping would give 255 here and 0 there, so the two rows tell the
        // methods apart.
        row("-(2^32+1) saturates", wire("-4294967297"), "wire0", 0);
        row("huge", wire("123456789012345678901234567890"), "wire0", 255);
        row("blank and plus", wire(" \t+7"), "wire0", 7);
        row("trailing text", wire("12abc"), "wire0", 12);
        // A line without digits still counts as one of the 64 values, as 0; it is neither skipped
        // nor an error.
        row("no digits", wire("abc"), "wire0", 0);
        row("empty integer line", wire(""), "wire0", 0);
        // Reading stops at the x, so just the leading 0 counts. The hexadecimal float below ends
        // the same way, where strtod would read 8.
        row("hexadecimal integer", wire("0x1F"), "wire0", 0);
        row("float with exponent", resistance(" -2.5e-1"), "resistance0", -0.25);
        row("float 1e3", resistance("1e3"), "resistance0", 1000);
        row("exponent without digits", resistance("1e"), "resistance0", 1);
        row("leading point", resistance(".5"), "resistance0", 0.5);
        row("trailing point", resistance("5."), "resistance0", 5);
        row("trailing text after float", resistance("1.25xyz"), "resistance0", 1.25);
        row("comma is no decimal point", resistance("1,75"), "resistance0", 1);
        // The words for infinity and NaN are not taken as numbers and give 0, whereas a number
        // that is too large gives an infinity with its own sign.
        row("inf", resistance("inf"), "resistance0", 0);
        row("nan", resistance("nan"), "resistance0", 0);
        row("-infinity", resistance("-infinity"), "resistance0", 0);
        row("hexadecimal float", resistance("0x1p3"), "resistance0", 0);
        row("overflow", resistance("1e999"), "resistance0", inf);
        row("negative overflow", resistance("-1e999"), "resistance0", -inf);
        // 1e300 fits a double but not the float it is stored in, whose largest value is about
        // 3.4e38, so it ends as infinity too.
        row("beyond float", resistance("1e300"), "resistance0", inf);
        row("underflow", resistance("1e-999"), "resistance0", 0);
        row("empty float", resistance(""), "resistance0", 0);
    }

    void values()
    {
        QFETCH(QByteArray, sections);
        QFETCH(QString, field);
        QFETCH(double, expected);
        const auto entries = parse(BEGIN + sections.toStdString() + END);
        QCOMPARE(entryTexts(entries), QStringList{"№1"});
        QCOMPARE(fieldOf(*entries[0].record, field), expected);
    }

    void identificationLine()
    {
        // The literal is split after \0 because the digits 42 would otherwise join the escape and
        // make it one octal character.
        const char raw[] = "[Vantrel 0\xB9\0"
                           "42Z]\r\n";
        // The explicit length keeps the zero byte inside the number and drops the one that ends
        // the literal.
        const std::string id(raw, sizeof raw - 1);
        auto entries = parse(BEGIN + id + RESISTANCE + END);
        QCOMPARE(entryTexts(entries), QStringList{"№1"});
        const MeasurementRecord& r = *entries[0].record;
        // The tag is set because the line is there, not copied from it: its text holds no K.
        QCOMPARE(r.tag, (std::array<std::uint8_t, 2>{'K', 'V'}));
        QCOMPARE(r.deviceNumber, (std::array<std::uint8_t, 6>{'0', 0xB9, 0, '4', '2', 'Z'}));
        QCOMPARE(r.values().resistances[3], 4.0f);

        // Without identification line: still good, tag and number stay zero bytes.
        entries = parse(BEGIN + RESISTANCE + END);
        // `entries` has just been replaced, so `r` may refer to a record that is gone; the record
        // is reached through `entries` again.
        QCOMPARE(entries[0].record->tag, (std::array<std::uint8_t, 2>{0, 0}));
        QCOMPARE(entries[0].record->deviceNumber, (std::array<std::uint8_t, 6>{}));
    }

    // A report that gives no values (begin, identification and end lines only) keeps none of its own,
    // and reads, judges and writes exactly as the same report with every value written out fresh.
    void reportWithoutValuesKeepsNone()
    {
        const auto entries = parse(BEGIN + "[Vantrel 123456]\r\n" + END + textOf(sampleRecord(1)));
        QCOMPARE(entryTexts(entries), (QStringList{"№1", "№2"}));
        const MeasurementRecord& bare = *entries[0].record;
        QVERIFY(!bare.holdsValues());
        QVERIFY(entries[1].record->holdsValues());
        MeasurementRecord written = bare;
        // Asking for editable values gives the copy a set of its own. It equals the defaults, so
        // holdsValues tells the two records apart while comparison and output do not.
        written.editValues() = MeasuredValues::fresh();
        QVERIFY(written.holdsValues());
        QCOMPARE(bare, written);
        QCOMPARE(bare.values().wireMap[9], std::uint8_t(255));
        QCOMPARE(textOf(bare), textOf(written));
        QCOMPARE(binaryOf({bare}), binaryOf({written}));
        for (int standard = 0; standard < STANDARD_COUNT; ++standard) {
            // Even standards run with true and odd ones with false, so a single standard is tried
            // with one setting, not both.
            const Evaluation evaluation{&standardAt(standard), standard % 2 == 0};
            QCOMPARE(judgedFlags(bare, evaluation), judgedFlags(written, evaluation));
        }
    }

    void fiveCharacterIdentification()
    {
        // "]" becomes the sixth character; CR, LF and the "R" of the next header are passed over,
        // so the resistance section is lost without an error entry.
        const auto entries = parse(BEGIN + "[Vantrel 12345]\r\n" + RESISTANCE + NOISE + END);
        QCOMPARE(entryTexts(entries), QStringList{"№1"});
        const MeasurementRecord& r = *entries[0].record;
        QCOMPARE(r.deviceNumber, (std::array<std::uint8_t, 6>{'1', '2', '3', '4', '5', ']'}));
        // What is left of the header, "esistance, Ohm", is not recognised, so the lines after it
        // pass as text until the noise header.
        QCOMPARE(r.flags & 0x3f, FLAG_NOISE);
        QCOMPARE(r.values().resistances, (std::array<float, 4>{}));
    }

    void binaryRecordForms()
    {
        MeasurementRecord original = sampleRecord(4);
        original.velocityFactor = double(1.41f);
        std::string bytes = longRecord(original);
        auto found = readBinaryRecord(spanOf(bytes), 0);
        QVERIFY(found);
        QCOMPARE(found->size, LONG_RECORD_SIZE);
        QCOMPARE(found->record.velocityFactor, 1.41); // the float nearest 1.41 comes back as the double
        original.velocityFactor = 1.41;
        QVERIFY(found->record == original);

        original.velocityFactor = 2.5; // out of range, yet kept: only the evaluation replaces it
        QCOMPARE(readBinaryRecord(spanOf(longRecord(original)), 0)->record.velocityFactor, 2.5);

        // The short form has no velocity factor.
        std::string shortForm = bytes.substr(0, 8) + bytes.substr(12);
        // Two mark bytes and six of the device number come first; the four bytes cut out after
        // them are the factor, stored as a float.
        QCOMPARE(shortForm.size(), SHORT_RECORD_SIZE);
        found = readBinaryRecord(spanOf(shortForm), 0);
        QVERIFY(found);
        QCOMPARE(found->size, SHORT_RECORD_SIZE);
        QCOMPARE(found->record.velocityFactor, 1.41);
        QCOMPARE(found->record.values().next, original.values().next);

        // Not at the mark, or cut short by one byte: nothing.
        QVERIFY(!readBinaryRecord(spanOf(bytes), 1));
        QVERIFY(!readBinaryRecord(spanOf(bytes.substr(0, LONG_RECORD_SIZE - 1)), 0));
        // An offset equal to the size must give nothing rather than read beyond the end.
        QVERIFY(!readBinaryRecord(spanOf(bytes), bytes.size()));
        QVERIFY(parse(bytes.substr(0, LONG_RECORD_SIZE - 1)).empty());
    }

    void shortFormIsTestedFirst()
    {
        // A long record whose last four attenuation samples are CR LF CR LF reads as a short one.
        MeasurementRecord r = sampleRecord(5);
        // A factor other than the default, so that its loss in the short reading shows as 1.41.
        r.velocityFactor = 1.9;
        r.editValues().attenuation[3][96] = 13;
        r.editValues().attenuation[3][97] = 10;
        r.editValues().attenuation[3][98] = 13;
        r.editValues().attenuation[3][99] = 10;
        const std::string bytes = longRecord(r);
        const auto found = readBinaryRecord(spanOf(bytes), 0);
        QVERIFY(found);
        QCOMPARE(found->size, SHORT_RECORD_SIZE);
        QCOMPARE(found->record.velocityFactor, 1.41);
        // The short reading stops four bytes early and leaves the first record's real terminator
        // over. Those bytes pass as text and the second record is still found.
        const auto entries = parse(bytes + bytes);
        QCOMPARE(entryTexts(entries), (QStringList{"№1", "№2"}));
    }

    void binaryRecordsAreNotEvaluated()
    {
        MeasurementRecord r = sampleRecord(6);
        r.flags = FLAG_NEXT_PASS | 0x80000000u; // a verdict without its measurement, an unknown bit
        const auto entries = parse(longRecord(r));
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].record->flags, FLAG_NEXT_PASS | 0x80000000u);
    }

    void mixedFile()
    {
        const MeasurementRecord a = sampleRecord(1), b = sampleRecord(2), c = sampleRecord(3);
        // A mark without a terminator at either distance is text.
        const std::string data =
            "KV" + std::string(2000, 'x') + textOf(a) + "junk\r\n" + longRecord(b) + "\r\n" + textOf(c);
        // The 2000 filler bytes exceed a long record, so both places where a terminator could
        // stand lie inside the data.
        const auto entries = parse(data);
        QCOMPARE(entryTexts(entries), (QStringList{"№1", "№2", "№3"}));
        QVERIFY(*entries[1].record == b);
        QCOMPARE(entries[2].record->values().lengths, c.values().lengths);
    }

    void roundToStep_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("expected");
        QTest::newRow("zero") << 0.0 << 0.01 << 0.0;
        QTest::newRow("float 1.41") << double(1.41f) << 0.01 << 1.41;
        QTest::newRow("float 1.9") << double(1.9f) << 0.01 << 1.9;
        // 0.125 / 0.25 is exactly 0.5 in binary, so this is a true tie; it goes to one whole step,
        // 0.25, and not to the even 0.
        QTest::newRow("half rounds away") << 0.125 << 0.25 << 0.25;
        QTest::newRow("negative half") << -0.125 << 0.25 << -0.25;
        QTest::newRow("below half") << 0.12 << 0.25 << 0.0;
        QTest::newRow("negative") << -1.4149 << 0.01 << -1.41;
    }

    void roundToStep()
    {
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(double, expected);
        // The qualifier is needed: inside the class the plain name means this test slot and hides
        // the function.
        QCOMPARE(kv::roundToStep(value, step), expected);
    }

    void roundToStepKeepsNaN()
    {
        // NaN is unequal to itself, so isnan has to ask.
        QVERIFY(std::isnan(kv::roundToStep(std::nan(""), 0.01)));
        QCOMPARE(kv::roundToStep(-std::numeric_limits<double>::infinity(), 0.01),
                 -std::numeric_limits<double>::infinity());
    }
};

// The class is defined in a .cpp file, so the moc output has to be included below; without it the
// code behind Q_OBJECT is missing at link time.
QTEST_GUILESS_MAIN(TestReader)
#include "tst_reader.moc"
