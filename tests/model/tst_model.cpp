/*
 * Checks how a measurement record is stored, which limits each cabling standard holds, and how
 * evaluation turns samples into verdict bits. Most tests fill a record or a sample array with
 * values far inside the limits, spoil a few chosen cells, and look at the pass ratio or at the
 * bits evaluateRecord leaves in flags. Limits are located from outside, by finding the sample
 * value at which one check flips. A sample's index counts steps of 2 MHz, so index 2 is 4 MHz and
 * index 5 is 10 MHz. The tests keep nothing between them, so they do not depend on their order.
 */
#include "model/Evaluation.h"
#include "model/MeasurementRecord.h"
#include "model/Standards.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace kv;

namespace {

using Samples = std::array<std::int8_t, FREQUENCY_SAMPLES>;

Samples filled(std::int8_t v)
{
    // A std::array declared this way starts with indeterminate elements, so the fill must come
    // before the array is read or returned.
    Samples s;
    s.fill(v);
    return s;
}

// A record whose wire map holds `connection` on the diagonal and 0 elsewhere.
MeasurementRecord straightThrough(std::uint8_t connection = 100)
{
    MeasurementRecord r;
    // Only the measured bit is set. A good bit seen later must therefore come from the evaluation
    // and not from this setup.
    r.flags = FLAG_WIREMAP;
    r.editValues().wireMap.fill(0);
    // The map is 8 rows of 8 cells, so i * 8 + i = i * 9 is the diagonal: 0, 9, 18 and so on up to
    // 63.
    for (int i = 0; i < 8; ++i)
        r.editValues().wireMap[i * 9] = connection;
    return r;
}

// Takes the record by value, so the flags evaluateRecord writes stay in the copy. A caller can
// judge one record for 4 pairs and then for 2 without the first verdict reaching the second.
bool wireMapGood(MeasurementRecord r, bool pairs4)
{
    evaluateRecord(r, Evaluation{&standardAt(0), pairs4});
    return r.flags & FLAG_WIREMAP_GOOD;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without that ending runs once per row. QFETCH finds a column by its name and type,
// so both must agree with addColumn.
class TestModel : public QObject
{
    Q_OBJECT
private slots:
    void freshRecord()
    {
        const MeasurementRecord r = MeasurementRecord::fresh(17);
        QCOMPARE(r.errorLine, 17u);
        QCOMPARE(r.velocityFactor, 1.41);
        QCOMPARE(r.flags, 0u);
        for (auto v : r.values().wireMap)
            QCOMPARE(int(v), 255);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(r.terminator, (std::array<std::uint8_t, 4>{13, 10, 13, 10}));
        QCOMPARE(r.tag, (std::array<std::uint8_t, 2>{0, 0}));
    }

    void blockIsLittleEndianInFieldOrder()
    {
        // The cells set here sit at the ends of their fields, so a wrong size, order or stride
        // moves at least one of them away from the offset checked below.
        MeasurementRecord r;
        r.flags = 0x01020304;
        r.editValues().lengths[0] = 1.0f; // 0x3f800000
        r.editValues().resistances[3] = -2.0f;
        r.editValues().wireMap[0] = 7;
        r.editValues().lengthTrace[3][127] = -1;
        r.editValues().next[0][0] = -60;
        r.editValues().attenuation[3][99] = 42;
        // One byte more than the block needs, preset to a marker, shows whether writeBlock runs
        // past its end.
        std::vector<std::uint8_t> block(RECORD_BLOCK_SIZE + 1, 0xEE);
        r.writeBlock(block.data());
        QCOMPARE(int(block[RECORD_BLOCK_SIZE]), 0xEE); // nothing written past the block
        QCOMPARE(int(block[0]), 0x04);
        QCOMPARE(int(block[3]), 0x01);
        QCOMPARE(int(block[4 + 3]), 0x3f);
        QCOMPARE(int(block[4 + 2]), 0x80);
        QCOMPARE(int(block[20 + 12 + 3]), 0xc0); // resistances[3] = -2.0f
        QCOMPARE(int(block[52]), 7);
        // lengthTrace holds 4 * 128 = 512 bytes from offset 116, so its last byte is at 627 and
        // next starts at 628. With 100 samples a pair, attenuation[3][99] lies at 628 + 400 + 399
        // = 1427. As an unsigned byte, the -60 in next[0][0] reads as 256 - 60 = 196.
        QCOMPARE(int(block[116 + 511]), 0xff);
        QCOMPARE(int(block[628]), 196);
        QCOMPARE(int(block[1427]), 42);

        MeasurementRecord back;
        back.readBlock(block.data());
        // Both records begin from the same defaults, so fields that the block does not carry
        // cannot upset this comparison.
        QVERIFY(back == r);
    }

    void standardByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::newRow("0") << 0 << "TIA/EIA-568-A cat 5e" << 10;
        QTest::newRow("1 cat 6 uses 11 of 12") << 1 << "TIA/EIA-568-A cat 6" << 11;
        QTest::newRow("5") << 5 << "ISO/IEC 11801 cat 5 alternative" << 8;
        QTest::newRow("7") << 7 << "ISO/IEC 11801 class D" << 8;
        // An index past either end gives the entry at index 0 instead of failing, so a bad index
        // still yields usable limits.
        QTest::newRow("8 falls back") << 8 << "TIA/EIA-568-A cat 5e" << 10;
        QTest::newRow("-1 falls back") << -1 << "TIA/EIA-568-A cat 5e" << 10;
    }
    void standardByIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, count);
        QCOMPARE(QString::fromLatin1(standardAt(index).name), name);
        QCOMPARE(int(standardAt(index).nextLimits().size()), count);
        QCOMPARE(int(standardAt(index).attenuationLimits().size()), count);
    }

    void cat6KeepsItsUnusedTwelfthPoint()
    {
        // nextTable keeps all 12 points while nextLimits() gives only the first 11, so the range
        // used ends at 200 MHz although the table reaches 250 MHz. Code that walks the table
        // directly would take in the extra point.
        const CablingStandard& s = standardAt(1);
        QCOMPARE(int(s.nextTable.size()), 12);
        QCOMPARE(s.nextTable[11].frequency, 250e6);
        QCOMPARE(s.nextTable[11].limit, -38.3);
        QCOMPARE(s.attenuationTable[11].limit, -32.8);
        QCOMPARE(s.nextLimits().back().frequency, 200e6);
    }

    void checkCounts_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("checks");
        QTest::newRow("cat 5e") << 0 << 53;
        // There are more checks than the 100 samples of a pair, because a sample lying between two
        // limit points can be counted in both neighbouring segments.
        QTest::newRow("cat 6") << 1 << 103;
        QTest::newRow("cat 3") << 2 << 8;
        QTest::newRow("cat 4") << 3 << 10;
        QTest::newRow("cat 5") << 4 << 52;
        QTest::newRow("cat 5 alt") << 5 << 52;
        QTest::newRow("class C") << 6 << 8;
        QTest::newRow("class D") << 7 << 52;
    }
    void checkCounts()
    {
        QFETCH(int, standard);
        QFETCH(int, checks);
        const CablingStandard& s = standardAt(standard);
        QCOMPARE(checkCount(s.nextLimits()), checks);
        QCOMPARE(checkCount(s.attenuationLimits()), checks);
        // Every check passes with samples far inside the limits, so the ratio is exactly 1.
        const Samples quiet = filled(-127);
        QCOMPARE(nextPassRatio(quiet, s.nextLimits()), 1.0);
        const Samples none = filled(0);
        QCOMPARE(attenuationPassRatio(none, s.attenuationLimits()), 1.0);
    }

    // Worked limits of standard 0 at samples 0, 1 and 2, found by the sample value at which a check
    // flips: a NEXT check passes when the sample is below the limit.
    void workedLimitsOfCat5e_data()
    {
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("lastFailingNext"); // the sample value at or above the limit
        QTest::addColumn<int>("lastFailingAtt");  // the value at or below twice the limit
        // The attenuation figure in the row names is already doubled, the scale the samples are
        // compared on. At sample 0, -3 is below -2.6 and fails while -2 passes; for NEXT, -68 is
        // above -68.3 and fails while -69 passes.
        QTest::newRow("sample 0: -68.3, -2.6") << 0 << -68 << -3;
        QTest::newRow("sample 1: -62.3, -5.4") << 1 << -62 << -6;
        QTest::newRow("sample 2: exactly -56.3, -8.2") << 2 << -56 << -9;
    }
    void workedLimitsOfCat5e()
    {
        QFETCH(int, sample);
        QFETCH(int, lastFailingNext);
        QFETCH(int, lastFailingAtt);
        const CablingStandard& s = standardAt(0);
        // Samples 0, 1 and 2 are checked once each, so spoiling one of them costs exactly one of
        // the 53 checks. QCOMPARE allows for rounding between doubles, so 1 - 1/53 need not equal
        // 52/53 to the last bit.
        const double oneCheck = 1.0 / 53.0;
        Samples next = filled(-127);
        next[sample] = std::int8_t(lastFailingNext);
        QCOMPARE(nextPassRatio(next, s.nextLimits()), 1.0 - oneCheck);
        next[sample] = std::int8_t(lastFailingNext - 1);
        QCOMPARE(nextPassRatio(next, s.nextLimits()), 1.0);
        Samples att = filled(0);
        att[sample] = std::int8_t(lastFailingAtt);
        QCOMPARE(attenuationPassRatio(att, s.attenuationLimits()), 1.0 - oneCheck);
        att[sample] = std::int8_t(lastFailingAtt + 1);
        QCOMPARE(attenuationPassRatio(att, s.attenuationLimits()), 1.0);
    }

    void samplesBetweenPointsAreCheckedTwice()
    {
        // Sample 12 lies before the 25 MHz point at 12.5: both neighbouring segments check it.
        Samples next = filled(-127);
        next[12] = 0;
        // One bad sample costs two checks here, 53 - 2 = 51, so the ratio weighs such a sample
        // double.
        QCOMPARE(nextPassRatio(next, standardAt(0).nextLimits()), 51.0 / 53.0);
    }

    void limitsAreStrict_data()
    {
        QTest::addColumn<bool>("isNext");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("passes");
        QTest::newRow("NEXT equal to -32 at 4 MHz fails") << true << 2 << 2 << -32 << false;
        QTest::newRow("NEXT -33 at 4 MHz passes") << true << 2 << 2 << -33 << true;
        QTest::newRow("attenuation -13 at 10 MHz fails") << false << 0 << 5 << -13 << false;
        QTest::newRow("attenuation -12 at 10 MHz passes") << false << 0 << 5 << -12 << true;
    }
    void limitsAreStrict()
    {
        QFETCH(bool, isNext);
        QFETCH(int, standard);
        QFETCH(int, sample);
        QFETCH(int, value);
        QFETCH(bool, passes);
        const CablingStandard& s = standardAt(standard);
        // The background must pass for the kind of test at hand: very low values for NEXT, 0 for
        // attenuation. Only then does the ratio depend on the one sample set next.
        Samples samples = filled(isNext ? -127 : 0);
        samples[sample] = std::int8_t(value);
        const double ratio = isNext ? nextPassRatio(samples, s.nextLimits())
                                    : attenuationPassRatio(samples, s.attenuationLimits());
        QCOMPARE(ratio == 1.0, passes);
    }

    void exactlySixtyPercentFails()
    {
        // Cat 4 checks samples 0..9 once each; 6 passed checks fail the pair, 7 pass it.
        for (int passed : {6, 7}) {
            MeasurementRecord r;
            // The pass bit is set beforehand, so the case with 6 passed checks also proves that
            // evaluation clears an old verdict.
            r.flags = FLAG_NEXT | FLAG_NEXT_PASS;
            for (auto& pair : r.editValues().next)
                pair.fill(-127);
            // Spoils samples from index passed up to 9 in the first pair alone. With passed = 6
            // that is 4 of 10 checks, a ratio of 0.6, and this one pair is enough to fail the
            // whole record.
            for (int j = passed; j < 10; ++j)
                r.editValues().next[0][j] = 0;
            evaluateRecord(r, Evaluation{&standardAt(3), true});
            QCOMPARE(bool(r.flags & FLAG_NEXT_PASS), passed == 7);
        }
    }

    void twoPairCableIgnoresBi3AndBi4()
    {
        MeasurementRecord r;
        r.flags = FLAG_ATTENUATION;
        for (auto& pair : r.editValues().attenuation)
            pair.fill(0);
        r.editValues().attenuation[2].fill(-127);
        r.editValues().attenuation[3].fill(-127);
        evaluateRecord(r, Evaluation{&standardAt(0), false});
        QVERIFY(r.flags & FLAG_ATTENUATION_PASS);
        // The same record is judged again, now with all four pairs, so the pass bit set by the
        // first call has to be taken away.
        evaluateRecord(r, Evaluation{&standardAt(0), true});
        QVERIFY(!(r.flags & FLAG_ATTENUATION_PASS));
    }

    void verdictBitsStayWithoutTheirMeasuredBit()
    {
        MeasurementRecord r;
        r.flags = FLAG_NEXT_PASS | FLAG_ATTENUATION_PASS | FLAG_WIREMAP_GOOD | 0x80000000u;
        // No measured bit is set, so evaluation must leave the verdict bits as they were, and also
        // the top bit, which is none of its own.
        evaluateRecord(r, Evaluation{});
        QCOMPARE(r.flags, FLAG_NEXT_PASS | FLAG_ATTENUATION_PASS | FLAG_WIREMAP_GOOD | 0x80000000u);
    }

    void velocityFactor_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("kept");
        QTest::newRow("1.0 stays") << 1.0 << 1.0;
        QTest::newRow("2.0 stays") << 2.0 << 2.0;
        QTest::newRow("0.99") << 0.99 << 1.41;
        QTest::newRow("2.01") << 2.01 << 1.41;
        QTest::newRow("0") << 0.0 << 1.41;
        QTest::newRow("negative") << -1.5 << 1.41;
        // NaN compares false with both ends of the range, so a test written as "below 1 or above
        // 2" would let it through.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 1.41;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 1.41;
    }
    void velocityFactor()
    {
        QFETCH(double, given);
        QFETCH(double, kept);
        MeasurementRecord r;
        r.velocityFactor = given;
        evaluateRecord(r, Evaluation{});
        QCOMPARE(r.velocityFactor, kept);
        QCOMPARE(usedVelocityFactor(given), kept); // the plots use the same factor
    }

    void wireMap_data()
    {
        QTest::addColumn<QList<int>>("cells"); // pairs of (index, value) over a straight-through map
        QTest::addColumn<int>("diagonal");     // value on the diagonal
        QTest::addColumn<bool>("good4");
        QTest::addColumn<bool>("good2");
        QTest::newRow("straight through") << QList<int>{} << 100 << true << true;
        QTest::newRow("range ends 32") << QList<int>{} << 32 << true << true;
        QTest::newRow("range ends 231") << QList<int>{} << 231 << true << true;
        QTest::newRow("31 on the diagonal") << QList<int>{0, 31} << 100 << false << false;
        QTest::newRow("232 on the diagonal") << QList<int>{9, 232} << 100 << false << false;
        QTest::newRow("all 255") << QList<int>{} << 255 << false << false;
        // Cells are row * 8 + column. A connection right of the diagonal fails the map, while one
        // left of it, such as row 2 column 1, is ignored.
        QTest::newRow("connection above the diagonal") << QList<int>{0 * 8 + 1, 100} << 100 << false << false;
        QTest::newRow("connection below the diagonal") << QList<int>{2 * 8 + 1, 100} << 100 << true << true;
        QTest::newRow("2-pair: wires 4 5 7 8 empty")
            << QList<int>{3 * 9, 0, 4 * 9, 0, 6 * 9, 0, 7 * 9, 0} << 100 << false << true;
        QTest::newRow("2-pair: column 3 starts above the diagonal")
            << QList<int>{3 * 9, 0, 4 * 9, 0, 6 * 9, 0, 7 * 9, 0, 0 * 8 + 3, 100} << 100 << false << false;
    }
    void wireMap()
    {
        QFETCH(QList<int>, cells);
        QFETCH(int, diagonal);
        QFETCH(bool, good4);
        QFETCH(bool, good2);
        MeasurementRecord r = straightThrough(std::uint8_t(diagonal));
        for (qsizetype i = 0; i + 1 < cells.size(); i += 2)
            r.editValues().wireMap[cells[i]] = std::uint8_t(cells[i + 1]);
        const auto before = r.values().wireMap;
        QCOMPARE(wireMapGood(r, true), good4);
        QCOMPARE(wireMapGood(r, false), good2);
        // wireMapGood judged copies, so the record itself is evaluated here before its map is
        // compared with the saved one.
        evaluateRecord(r, Evaluation{});
        QVERIFY(r.values().wireMap == before); // the evaluation works on a copy
    }
};

// Starts the tests with a QCoreApplication and no GUI. The moc file is included below because a
// class with Q_OBJECT is declared in this source file itself.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
