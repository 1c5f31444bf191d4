/*
 * Checks the text report built from one measurement record, and the number formats used in its
 * lines. The tests set values and flag bits by hand, pass them through build to buildDataText, and
 * compare the lines with complete expected texts in English or Russian. Nothing is evaluated on
 * the way, so the report must follow the bits exactly as they are given. The number formatters are
 * also called directly, with edge values that a full report would hardly show. Decimal separator,
 * language and standard name are all handed in by the caller, so the results do not hang on the
 * machine's locale.
 */
#include "model/MeasurementRecord.h"
#include "model/Standards.h"
#include "present/DataText.h"
#include "present/NumberFormat.h"
#include "texts/TextTables.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kv;

// Lets Language be used as a column of a test table, whose cells are stored by meta type. The
// macro has to stand at global scope, hence the qualified name and its place before the unnamed
// namespace.
Q_DECLARE_METATYPE(kv::Language)

namespace {

using Lines = std::vector<std::string>;

constexpr float INF = std::numeric_limits<float>::infinity();

const char* standardName()
{
    // The expected texts below spell this name out as "TIA/EIA-568-A cat 5e", so they hold only as
    // long as index 0 keeps that entry.
    return standardAt(0).name;
}

// The good record of a cable.txt report: everything measured, attenuation passes, NEXT fails.
MeasurementRecord exampleRecord()
{
    MeasurementRecord r;
    r.tag = {'K', 'V'};
    r.deviceNumber = {'0', '0', '1', '2', '3', '4'};
    // The verdict bits are chosen here and not computed: FLAG_NEXT is present without
    // FLAG_NEXT_PASS, which is what makes the report say that NEXT, and so the cable, did not
    // match.
    r.flags = FLAG_WIREMAP | FLAG_LENGTH | FLAG_RESISTANCE | FLAG_NOISE | FLAG_NEXT | FLAG_ATTENUATION |
              FLAG_ATTENUATION_PASS | FLAG_WIREMAP_GOOD;
    r.editValues().lengths = {42.3f, 42.5f, 42.1f, 42.2f};
    r.editValues().noise = {-60.5f, -61.0f, -59.8f, -60.2f};
    // All four are above 1000 and must read ">1000": a plain value, the smallest float greater
    // than 1000, a large one and infinity.
    r.editValues().resistances = {1500.0f, std::nextafter(1000.0f, 2000.0f), 65535.0f, INF};
    return r;
}

Lines build(const MeasurementRecord* r, Language table = Language::English, const char* separator = ".")
{
    // The flags are a separate argument from the record, so with no record there is nothing to
    // read them from and 0 is passed.
    return buildDataText(r, r ? r->flags : 0, "cable.txt", "№3", standardName(),
                         interfaceTexts(table).dataText, separator);
}

// Joins the lines into one string so that a mismatch is reported as readable text. An empty last
// line shows up as a trailing newline. An empty list and a list of one empty line both give an
// empty string, so this cannot tell them apart.
QString joined(const Lines& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QString::fromStdString(l);
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestDataText : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void measuredValues_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("shown");
        // The value as written, not the float's binary expansion (12.7f lies just below 12.7).
        QTest::newRow("12.7") << 12.7f << "." << "12.7";
        QTest::newRow("2.34") << 2.34f << "." << "2.3";
        // One decimal is kept by cutting and not by rounding, so -4.56 moves toward zero to -4.5
        // and 0.0999 falls to 0.
        QTest::newRow("-4.56 toward zero") << -4.56f << "." << "-4.5";
        QTest::newRow("whole") << 42.0f << "." << "42";
        QTest::newRow("5.0") << 5.0f << "." << "5";
        // Cutting -0.04 leaves no digit other than zero, and the minus sign must go with it.
        QTest::newRow("-0.04 never -0") << -0.04f << "." << "0";
        QTest::newRow("-0") << -0.0f << "." << "0";
        QTest::newRow("0.1 stays") << 0.1f << "." << "0.1";
        QTest::newRow("0.0999 is 0") << 0.0999f << "." << "0";
        QTest::newRow("-60.5") << -60.5f << "." << "-60.5";
        QTest::newRow("seven digits") << 123456.78f << "." << "123456.7";
        QTest::newRow("24 bits") << 16777215.0f << "." << "16777215";
        // The nearest float to 1e14 is really 100000000376832. Zeros are expected because the text
        // comes from the shortest digits that identify the float, not from its exact value.
        QTest::newRow("15 digits fixed") << 1e14f << "." << "100000000000000";
        QTest::newRow("exponent form") << 1e20f << "." << "1e+20";
        // In exponent form the digits are kept whole and not cut to one decimal, since cutting
        // would change the value far more than a tenth.
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << "." << "3.4028235e+38";
        // The short form of this value is 1.5e-05. Cutting that text after its first decimal
        // without minding the exponent would show 1.5, so tiny values need their own handling.
        QTest::newRow("tiny is 0") << 1.5e-05f << "." << "0";
        QTest::newRow("tiny negative is 0") << -1.5e-05f << "." << "0";
        QTest::newRow("comma") << 12.7f << "," << "12,7";
        // The separator replaces the point in the mantissa and leaves the exponent alone. A value
        // without a point, such as 42, gets no separator at all.
        QTest::newRow("comma, exponent") << 1.5e20f << "," << "1,5e+20";
        QTest::newRow("comma, whole") << 42.0f << "," << "42";
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << "." << "nan";
        QTest::newRow("inf") << INF << "." << "inf";
        QTest::newRow("-inf") << -INF << "." << "-inf";
    }
    // clang-format on
    void measuredValues()
    {
        QFETCH(float, value);
        QFETCH(QString, separator);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(formatMeasuredValue(value, separator.toStdString())), shown);
    }

    void resistanceAbove1000_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("shown");
        // The limit is strict: 1000 itself is printed as a number, and the very next float is
        // already ">1000".
        QTest::newRow("exactly 1000") << 1000.0f << "1000";
        QTest::newRow("next float above") << std::nextafter(1000.0f, 2000.0f) << ">1000";
        QTest::newRow("just below") << 999.99f << "999.9";
        QTest::newRow("infinite") << INF << ">1000";
        // A comparison with NaN is false, so it is not taken as above 1000 and goes through the
        // ordinary format.
        QTest::newRow("nan is not above") << std::numeric_limits<float>::quiet_NaN() << "nan";
    }
    void resistanceAbove1000()
    {
        QFETCH(float, value);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(formatResistance(value, ".")), shown);
    }

    // clang-format off
    void generalFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1.41") << 1.41 << "." << "1.41";
        QTest::newRow("comma") << 1.41 << "," << "1,41";
        QTest::newRow("whole") << 2.0 << "." << "2";
        // This format rounds to 15 significant digits: 1.23456789012345678 ends in ...345678, and
        // the last kept digit goes up from 5 to 6. It does not cut to one decimal as measured
        // values do, so a factor of 1.41 keeps both its decimals.
        QTest::newRow("15 significant digits") << 1.23456789012345678 << "." << "1.23456789012346";
        QTest::newRow("not truncated") << 1.999 << "." << "1.999";
        QTest::newRow("exponent") << 1e20 << "," << "1e+20";
        QTest::newRow("nan") << std::nan("") << "." << "nan";
    }
    // clang-format on
    void generalFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, separator);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(formatGeneral(value, separator.toStdString())), shown);
    }

    void goodRecordEnglish()
    {
        const MeasurementRecord r = exampleRecord();
        // The velocity factor is not set in exampleRecord, so 1.41 is the record's default. The
        // closing empty string stands for the empty line that ends a report.
        const Lines expected = {
            "cable.txt №3",
            "Measured by device №001234",
            "Wire map: correct",
            "Used velocity factor\t1.41",
            "Length, m\t\t\tTX:\t42.3\tRX:\t42.5\tBI3:\t42.1\tBI4:\t42.2",
            "Noise, dBm\t\t\tTX:\t-60.5\tRX:\t-61\tBI3:\t-59.8\tBI4:\t-60.2",
            "Resistance, Ohm\t\t\tTX:\t>1000\tRX:\t>1000\tBI3:\t>1000\tBI4:\t>1000",
            "Attenuation: matched standard TIA/EIA-568-A cat 5e",
            "NEXT: NOT matched standard TIA/EIA-568-A cat 5e",
            "Cable NOT matched standard TIA/EIA-568-A cat 5e",
            "",
        };
        QCOMPARE(joined(build(&r)), joined(expected));
    }

    // Russian captions carry no trailing tab, and the separator is the user's.
    void goodRecordRussian()
    {
        MeasurementRecord r = exampleRecord();
        // With this bit both curves pass and the wire map is good, so the last verdict turns from
        // not matched to matched.
        r.flags |= FLAG_NEXT_PASS;
        r.editValues().resistances[0] = 12.34f;
        const Lines expected = {
            "cable.txt №3",
            "Измерения проведены прибором №001234",
            "Карта проводов: разводка верна",
            "Использован коэффициент укорочения\t1,41",
            "Длина, м\t\t\tTX:\t42,3\tRX:\t42,5\tBI3:\t42,1\tBI4:\t42,2",
            "Уровень шума, дБм\t\tTX:\t-60,5\tRX:\t-61\tBI3:\t-59,8\tBI4:\t-60,2",
            "Сопротивление, Ом\t\tTX:\t12,3\tRX:\t>1000\tBI3:\t>1000\tBI4:\t>1000",
            "Затухание: соответствует стандарту TIA/EIA-568-A cat 5e",
            "Перекрестные помехи: соответствует стандарту TIA/EIA-568-A cat 5e",
            "Кабель соответствует стандарту TIA/EIA-568-A cat 5e",
            "",
        };
        QCOMPARE(joined(build(&r, Language::Russian, ",")), joined(expected));
    }

    void errorRecordAndNoRecord()
    {
        // An error line other than 0 replaces the whole report with one message and the closing
        // empty line. The file name and number are left out too.
        const MeasurementRecord error = MeasurementRecord::fresh(17);
        QCOMPARE(joined(build(&error)), joined({"Error near to line 17", ""}));
        // 4000000000 is above 2147483647, the largest 32-bit signed value. Printed as signed it
        // would come out as -294967296, so the line number must stay unsigned all the way to the
        // text.
        const MeasurementRecord big = MeasurementRecord::fresh(4000000000u);
        QCOMPARE(joined(build(&big, Language::Russian)), joined({"Ошибка около строки 4000000000", ""}));
        // The vector itself is tested, because a joined text would look the same for no lines and
        // for one empty line.
        QVERIFY(build(nullptr).empty());
    }

    void noFlags()
    {
        MeasurementRecord r; // identification line missing too: its zero bytes are left out
        // With nothing measured there is no velocity factor line, so the report is one line
        // shorter than the full one. The cable counts as not matched, since missing NEXT and
        // attenuation results are no pass.
        const Lines expected = {
            "cable.txt №3",
            "Measured by device №",
            "Wire map: not measured",
            "Length: not measured",
            "Noise: not measured",
            "Resistance: not measured",
            "Attenuation: not measured",
            "NEXT: not measured",
            "Cable NOT matched standard TIA/EIA-568-A cat 5e",
            "",
        };
        QCOMPARE(joined(build(&r)), joined(expected));
    }

    // Lines 3 and 7-9 for the verdict bits. A wire map measured and not correct fails the cable;
    // one not measured leaves the cable to NEXT and attenuation.
    void verdicts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("wireMap");
        QTest::addColumn<QString>("attenuation");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("cable");
        const QString name = QString(" ") + standardName();
        const uint measured = FLAG_WIREMAP | FLAG_NEXT | FLAG_ATTENUATION;
        const uint curvesPass = FLAG_NEXT | FLAG_NEXT_PASS | FLAG_ATTENUATION | FLAG_ATTENUATION_PASS;
        // The wire map is measured but lacks its good bit, and that alone fails the cable although
        // both curves pass.
        QTest::newRow("wire map bad, curves pass")
            << Language::English << uint(measured | curvesPass) << "Wire map: NOT correct"
            << "Attenuation: matched standard" + name << "NEXT: matched standard" + name
            << "Cable NOT matched standard" + name;
        QTest::newRow("wire map bad, curves pass, Russian")
            << Language::Russian << uint(measured | curvesPass) << "Карта проводов: разводка НЕ верна"
            << "Затухание: соответствует стандарту" + name
            << "Перекрестные помехи: соответствует стандарту" + name
            << "Кабель НЕ соответствует стандарту" + name;
        QTest::newRow("wire map not measured, its stale good bit ignored")
            << Language::English << uint(curvesPass) << "Wire map: not measured"
            << "Attenuation: matched standard" + name << "NEXT: matched standard" + name
            << "Cable matched standard" + name;
        // The good bit is present without the measured bit. The wire map still reads as not
        // measured, and the cable passes on its two curves.
        QTest::newRow("wire map not measured, Russian")
            << Language::Russian << uint(curvesPass | FLAG_WIREMAP_GOOD) << "Карта проводов: не измерялась"
            << "Затухание: соответствует стандарту" + name
            << "Перекрестные помехи: соответствует стандарту" + name
            << "Кабель соответствует стандарту" + name;
        QTest::newRow("wire map good")
            << Language::English << uint(measured | curvesPass | FLAG_WIREMAP_GOOD) << "Wire map: correct"
            << "Attenuation: matched standard" + name << "NEXT: matched standard" + name
            << "Cable matched standard" + name;
        QTest::newRow("wire map good, Russian")
            << Language::Russian << uint(measured | curvesPass | FLAG_WIREMAP_GOOD)
            << "Карта проводов: разводка верна"
            << "Затухание: соответствует стандарту" + name
            << "Перекрестные помехи: соответствует стандарту" + name
            << "Кабель соответствует стандарту" + name;
        QTest::newRow("attenuation fails")
            << Language::English << uint(measured | FLAG_NEXT_PASS | FLAG_WIREMAP_GOOD) << "Wire map: correct"
            << "Attenuation: NOT matched standard" + name << "NEXT: matched standard" + name
            << "Cable NOT matched standard" + name;
        // A pass bit counts only together with its measured bit. Here none of the three is
        // measured, so the pass bits neither show in their own lines nor carry the cable.
        QTest::newRow("pass bits without measured bits")
            << Language::English << uint(FLAG_NEXT_PASS | FLAG_ATTENUATION_PASS | FLAG_WIREMAP_GOOD)
            << "Wire map: not measured"
            << "Attenuation: not measured"
            << "NEXT: not measured"
            << "Cable NOT matched standard" + name;
    }
    void verdicts()
    {
        QFETCH(Language, language);
        QFETCH(uint, flags);
        QFETCH(QString, wireMap);
        QFETCH(QString, attenuation);
        QFETCH(QString, next);
        QFETCH(QString, cable);
        MeasurementRecord r;
        r.flags = flags;
        const Lines lines = build(&r, language);
        // A failed QCOMPARE leaves the function, so this also guards the indexes below. The fixed
        // positions hold because no row sets the length, noise or resistance bits, and the
        // velocity factor line is absent.
        QCOMPARE(lines.size(), std::size_t(10));
        QCOMPARE(QString::fromStdString(lines[2]), wireMap);
        QCOMPARE(QString::fromStdString(lines[6]), attenuation);
        QCOMPARE(QString::fromStdString(lines[7]), next);
        QCOMPARE(QString::fromStdString(lines[8]), cable);
    }

    void deviceNumber_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << QByteArray("001234") << "001234";
        // The bytes 0x00, 0x1f and 0x09 are dropped wherever they stand, not only at the end, and
        // the digits around them close up to "012".
        QTest::newRow("control bytes left out") << QByteArray::fromHex("3000311f0932") << "012";
        QTest::newRow("space kept") << QByteArray("12 34 ") << "12 34 ";
        // Bytes above the ASCII range are read as code page 1251. The last one, 0x98, has no
        // character there and becomes U+FFFD, so it stays visible instead of vanishing like a
        // control byte.
        QTest::newRow("code page 1251") << QByteArray::fromHex("b9c0ffa88898") << "№АяЁ€\uFFFD";
    }
    void deviceNumber()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        MeasurementRecord r;
        // The copy below takes as many bytes as the field holds, so a shorter row would be read
        // past its end. This check stops such a row first.
        QCOMPARE(std::size_t(bytes.size()), r.deviceNumber.size());
        std::copy_n(bytes.begin(), r.deviceNumber.size(), r.deviceNumber.begin());
        QCOMPARE(QString::fromStdString(deviceNumberText(r)), shown);
        QCOMPARE(QString::fromStdString(build(&r)[1]), "Measured by device №" + shown);
    }
};

// No application object is created, which is enough because these tests only build and compare
// strings.
QTEST_APPLESS_MAIN(TestDataText)
#include "tst_datatext.moc"
