#include "model/CableVerdict.h"
#include "model/Evaluation.h"
#include "model/Margins.h"
#include "model/MeasurementRecord.h"
#include "model/PairChecks.h"
#include "model/Standards.h"

#include <QtTest>

using namespace kv;

// The expected margins below are worked by hand from the limit tables: a sample j lies at j x 2 MHz, a
// table point at f / 2 MHz on the same scale, and a limit between two points on the straight line
// through them. Unchanged samples are quiet, far inside every limit: NEXT -127, attenuation 0.

namespace {

using Samples = std::array<std::int8_t, FREQUENCY_SAMPLES>;

constexpr std::int8_t QUIET_NEXT = -127;
constexpr std::int8_t QUIET_ATTENUATION = 0;

// Margins are sums of table values with a few decimals; a margin of exactly 0 must stay exact.
constexpr double MARGIN_TOLERANCE = 1e-9;

bool near(double actual, double expected)
{
    return qAbs(actual - expected) < MARGIN_TOLERANCE;
}

// Quiet samples with the (index, value) pairs of `cells` written over them.
Samples quietWith(CurveKind kind, const QList<int>& cells)
{
    Samples s;
    s.fill(kind == CurveKind::Next ? QUIET_NEXT : QUIET_ATTENUATION);
    for (qsizetype i = 0; i + 1 < cells.size(); i += 2)
        s[static_cast<std::size_t>(cells[i])] = static_cast<std::int8_t>(cells[i + 1]);
    return s;
}

QString verdictName(TestVerdict v)
{
    switch (v) {
    case TestVerdict::NotMeasured:
        return "not measured";
    case TestVerdict::Passed:
        return "passed";
    case TestVerdict::Failed:
        return "failed";
    }
    return "?";
}

} // namespace

Q_DECLARE_METATYPE(CurveKind)

class TestMarginWalk : public QObject
{
    Q_OBJECT
private slots:
    void pairChecks_data()
    {
        QTest::addColumn<CurveKind>("kind");
        QTest::addColumn<int>("standard");
        QTest::addColumn<QList<int>>("cells"); // (sample, value) pairs over quiet samples
        QTest::addColumn<double>("worstMargin");
        QTest::addColumn<double>("frequencyMHz");
        QTest::addColumn<int>("passed");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("passedInRange"); // of the checks at or above the table's first point

        const CurveKind next = CurveKind::Next;
        const CurveKind att = CurveKind::Attenuation;
        // Cat 3 NEXT: sample 2 (4 MHz) starts the segment to 10 MHz, limit exactly -32.0.
        QTest::newRow("NEXT on the limit fails")
            << next << 2 << QList<int>{2, -32} << 0.0 << 4.0 << 7 << 8 << 6;
        QTest::newRow("NEXT 1 dB inside") << next << 2 << QList<int>{2, -33} << 1.0 << 4.0 << 8 << 8 << 7;
        // Cat 3 NEXT from 10 MHz (-26) to 16 MHz (-23): -26 at sample 5, -25 at sample 6. Both give 1 dB;
        // the first in walk order, the lower frequency, is the worst.
        QTest::newRow("tie within a pair: the lower frequency")
            << next << 2 << QList<int>{5, -27, 6, -26} << 1.0 << 10.0 << 8 << 8 << 7;
        // Cat 5e NEXT, 1 MHz (-65.3) to 4 MHz (-56.3) spans 1.5 samples, 6 dB a sample: the line runs on
        // below 1 MHz to -68.3 at sample 0, where -68 fails by 0.3 dB. That check counts for the verdict
        // but lies outside the table's range: the worst margin is the quiet -127 against -62.3 at 2 MHz.
        QTest::newRow("NEXT below the first point: out of the range")
            << next << 0 << QList<int>{0, -68} << 64.7 << 2.0 << 52 << 53 << 52;
        // Cat 5e NEXT, sample 12 (24 MHz) lies before the 25 MHz point at 12.5 and is checked twice:
        // -45.8 + 1.5 / 2.5 x 2 = -44.6 from 20 MHz, -44.3 - 1.4 / 3.125 x 0.5 = -44.524 towards 31.25 MHz.
        QTest::newRow("NEXT twice-checked sample fails twice")
            << next << 0 << QList<int>{12, -44} << -0.6 << 24.0 << 51 << 53 << 50;
        // Cat 6 NEXT, 100 MHz (-44.3) to 200 MHz (-39.8): -44.3 + 0.09 x 49 = -39.89 at sample 99.
        QTest::newRow("NEXT at the highest sample")
            << next << 1 << QList<int>{99, -39} << -0.89 << 198.0 << 102 << 103 << 101;
        // Cat 5e attenuation: 10 MHz is sample 5, limit -6.5, compared as -13.
        QTest::newRow("attenuation on the limit fails")
            << att << 0 << QList<int>{5, -13} << 0.0 << 10.0 << 52 << 53 << 51;
        QTest::newRow("attenuation half a dB inside")
            << att << 0 << QList<int>{5, -12} << 0.5 << 10.0 << 53 << 53 << 52;
        // A quiet attenuation pair (0) lies -limit inside; the smallest is below 1 MHz, -2.0 + 2.1 / 1.5 x
        // 0.5 = -1.3 at sample 0, outside the range; within it -2.0 - 2.1 / 1.5 x 0.5 = -2.7 at sample 1.
        QTest::newRow("quiet attenuation: worst at 2 MHz")
            << att << 0 << QList<int>{} << 2.7 << 2.0 << 53 << 53 << 52;
        // Cat 5e attenuation, sample 31 (62 MHz) lies before the 62.5 MHz point at 31.25 and is checked
        // twice: -11.7 - 5.3 / 15.625 x 15.375 = -16.9152 (x 2 = -33.8304) from 31.25 MHz, and
        // -17.0 + 5 / 18.75 x 0.25 = -16.93333 (x 2 = -33.86667) towards 100 MHz.
        // -34: (-34 + 33.8304) / 2 = -0.0848 and -0.06667; -33: 0.4152 and 0.43333.
        QTest::newRow("attenuation twice-checked sample fails twice")
            << att << 0 << QList<int>{31, -34} << -0.0848 << 62.0 << 51 << 53 << 50;
        QTest::newRow("attenuation twice-checked sample passes twice")
            << att << 0 << QList<int>{31, -33} << 0.4152 << 62.0 << 53 << 53 << 52;
        // Cat 5 alternative attenuation rises from -8.2 (16 MHz) to -8.0 (20 MHz): -8.1 at sample 9.
        QTest::newRow("attenuation where the limit rises")
            << att << 5 << QList<int>{8, -16, 9, -16} << 0.1 << 18.0 << 52 << 52 << 51;
    }
    void pairChecks()
    {
        QFETCH(CurveKind, kind);
        QFETCH(int, standard);
        QFETCH(QList<int>, cells);
        QFETCH(double, worstMargin);
        QFETCH(double, frequencyMHz);
        QFETCH(int, passed);
        QFETCH(int, checks);
        QFETCH(int, passedInRange);
        const CablingStandard& s = standardAt(standard);
        const auto limits = kind == CurveKind::Next ? s.nextLimits() : s.attenuationLimits();
        const Samples samples = quietWith(kind, cells);

        const PairChecks result = checkPair(kind, samples, limits);
        QVERIFY2(near(result.worst.margin, worstMargin),
                 qPrintable(QString::number(result.worst.margin, 'g', 17)));
        QVERIFY(result.worst.found());
        QCOMPARE(result.worst.frequencyMHz(), frequencyMHz);
        QCOMPARE(result.passed, passed);
        QCOMPARE(result.checks, checks);
        QCOMPARE(result.passedInRange, passedInRange);
        QCOMPARE(result.checksInRange, checks - 1); // every table starts above sample 0, the only one below
        // The share is the pass ratio the verdict bit is set from.
        QCOMPARE(result.passShare(), double(passed) / double(checks));
        QCOMPARE(result.passShare(), kind == CurveKind::Next ? nextPassRatio(samples, limits)
                                                             : attenuationPassRatio(samples, limits));
    }

    void checksBeyondTheSamplesFailWithoutAMargin()
    {
        // Cat 6's stored tables hold a 250 MHz point past the samples: walked whole, the segment from
        // 200 MHz (sample 100) checks samples 100 to 124, which do not exist. They fail and give no margin.
        // Quiet NEXT: the worst within the range is at 2 MHz, -70.0 + 4.7 / 1.5 x 0.5 = -68.43333,
        // 58.56667 dB inside.
        const Samples quiet = quietWith(CurveKind::Next, {});
        const PairChecks result = checkPair(CurveKind::Next, quiet, standardAt(1).nextTable);
        QCOMPARE(result.checks, 103 + 25);
        QCOMPARE(result.passed, 103);
        QCOMPARE(result.checksInRange, 102 + 25);
        QCOMPARE(result.passedInRange, 102);
        QVERIFY(near(result.worst.margin, 58.0 + 1.7 / 3.0));
        QCOMPARE(result.worst.sample, 1);
    }

    void recordMargins_data()
    {
        QTest::addColumn<CurveKind>("kind");
        QTest::addColumn<bool>("measured");
        QTest::addColumn<int>("standard");
        QTest::addColumn<bool>("pairs4");
        QTest::addColumn<QList<int>>("cells");          // (pair, sample, value) over quiet samples
        QTest::addColumn<QList<double>>("pairMargins"); // worst of each pair walked
        QTest::addColumn<QList<double>>("pairFrequencies");
        QTest::addColumn<QList<int>>("pairPassed");
        QTest::addColumn<int>("worstPair");
        QTest::addColumn<double>("worstMargin");
        QTest::addColumn<double>("worstFrequency");

        const CurveKind next = CurveKind::Next;
        // Cat 3 NEXT limits at samples 0..7: -44, -38, -32, -30, -28, -26, -25, -24 (8 checks a pair), the
        // first below the range. TX -27 at 10 MHz: 1 dB; RX -26 at 14 MHz: 2 dB; BI3 0 at 6 MHz: -30 dB;
        // BI4 quiet: 89 dB at 2 MHz.
        const QList<int> spread{0, 5, -27, 1, 7, -26, 2, 3, 0};
        QTest::newRow("4 pairs: BI3 worst")
            << next << true << 2 << true << spread << QList<double>{1, 2, -30, 89}
            << QList<double>{10, 14, 6, 2} << QList<int>{8, 8, 7, 8} << 2 << -30.0 << 6.0;
        QTest::newRow("2 pairs: BI3 and BI4 left out")
            << next << true << 2 << false << spread << QList<double>{1, 2} << QList<double>{10, 14}
            << QList<int>{8, 8} << 0 << 1.0 << 10.0;
        // TX 1 dB at 12 MHz, RX 1 dB at 10 MHz: the first pair wins, not the lower frequency.
        QTest::newRow("tie across pairs: TX before RX")
            << next << true << 2 << true << QList<int>{0, 6, -26, 1, 5, -27} << QList<double>{1, 1, 89, 89}
            << QList<double>{12, 10, 2, 2} << QList<int>{8, 8, 8, 8} << 0 << 1.0 << 12.0;
        // Cat 5e attenuation, RX -34 at 62 MHz (worked in pairChecks); the quiet pairs 2.7 dB at 2 MHz.
        QTest::newRow("attenuation: RX worst")
            << CurveKind::Attenuation << true << 0 << true << QList<int>{1, 31, -34}
            << QList<double>{2.7, -0.0848, 2.7, 2.7} << QList<double>{2, 62, 2, 2}
            << QList<int>{53, 51, 53, 53} << 1 << -0.0848 << 62.0;
        QTest::newRow("NEXT not measured") << next << false << 0 << true << spread << QList<double>{}
                                           << QList<double>{} << QList<int>{} << -1 << 0.0 << 0.0;
        QTest::newRow("attenuation not measured")
            << CurveKind::Attenuation << false << 0 << true << QList<int>{} << QList<double>{}
            << QList<double>{} << QList<int>{} << -1 << 0.0 << 0.0;
    }
    void recordMargins()
    {
        QFETCH(CurveKind, kind);
        QFETCH(bool, measured);
        QFETCH(int, standard);
        QFETCH(bool, pairs4);
        QFETCH(QList<int>, cells);
        QFETCH(QList<double>, pairMargins);
        QFETCH(QList<double>, pairFrequencies);
        QFETCH(QList<int>, pairPassed);
        QFETCH(int, worstPair);
        QFETCH(double, worstMargin);
        QFETCH(double, worstFrequency);

        // The other test is always measured and quiet, so reading the wrong curve or table shows.
        const bool isNext = kind == CurveKind::Next;
        MeasurementRecord r;
        r.flags = isNext ? FLAG_ATTENUATION : FLAG_NEXT;
        if (measured)
            r.flags |= isNext ? FLAG_NEXT : FLAG_ATTENUATION;
        for (auto& pair : r.editValues().next)
            pair.fill(QUIET_NEXT);
        for (auto& pair : r.editValues().attenuation)
            pair.fill(QUIET_ATTENUATION);
        auto& curves = isNext ? r.editValues().next : r.editValues().attenuation;
        for (qsizetype i = 0; i + 2 < cells.size(); i += 3)
            curves[cells[i]][cells[i + 1]] = static_cast<std::int8_t>(cells[i + 2]);

        const RecordMargins all = marginsOf(r, Evaluation{&standardAt(standard), pairs4});
        const TestMargins& m = isNext ? all.next : all.attenuation;
        QCOMPARE(m.measured, measured);
        QCOMPARE(m.pairCount, int(pairMargins.size()));
        QCOMPARE(m.worstPair, worstPair);
        for (int p = 0; p < PAIR_COUNT; ++p) {
            const PairChecks& pair = m.pairs[p];
            if (p >= pairMargins.size()) {
                QCOMPARE(pair.checks, 0); // not walked
                continue;
            }
            QVERIFY2(near(pair.worst.margin, pairMargins[p]), qPrintable(QString::number(p)));
            QCOMPARE(pair.worst.frequencyMHz(), pairFrequencies[p]);
            QCOMPARE(pair.passed, pairPassed[p]);
        }
        QCOMPARE(m.worst.found(), worstPair >= 0);
        if (worstPair >= 0) {
            QVERIFY(near(m.worst.margin, worstMargin));
            QCOMPARE(m.worst.frequencyMHz(), worstFrequency);
        }
    }

    void cableVerdict_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("wireMap");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("attenuation");
        QTest::addColumn<bool>("matched");

        const uint wireMapGood = FLAG_WIREMAP | FLAG_WIREMAP_GOOD;
        const uint nextPassed = FLAG_NEXT | FLAG_NEXT_PASS;
        const uint attPassed = FLAG_ATTENUATION | FLAG_ATTENUATION_PASS;
        QTest::newRow("everything measured and passed") << (wireMapGood | nextPassed | attPassed) << "passed"
                                                        << "passed"
                                                        << "passed" << true;
        QTest::newRow("wire map not correct fails the cable")
            << (FLAG_WIREMAP | nextPassed | attPassed) << "failed"
            << "passed"
            << "passed" << false;
        QTest::newRow("wire map not measured, its stale good bit ignored")
            << (FLAG_WIREMAP_GOOD | nextPassed | attPassed) << "not measured"
            << "passed"
            << "passed" << true;
        QTest::newRow("wire map not measured and no good bit") << (nextPassed | attPassed) << "not measured"
                                                               << "passed"
                                                               << "passed" << true;
        QTest::newRow("attenuation failed") << (wireMapGood | nextPassed | FLAG_ATTENUATION) << "passed"
                                            << "passed"
                                            << "failed" << false;
        QTest::newRow("NEXT not measured, its stale pass bit ignored")
            << (wireMapGood | FLAG_NEXT_PASS | attPassed) << "passed"
            << "not measured"
            << "passed" << false;
        QTest::newRow("nothing measured") << 0u << "not measured"
                                          << "not measured"
                                          << "not measured" << false;
    }
    void cableVerdict()
    {
        QFETCH(uint, flags);
        QFETCH(QString, wireMap);
        QFETCH(QString, next);
        QFETCH(QString, attenuation);
        QFETCH(bool, matched);
        const CableVerdict v = cableVerdictOf(flags);
        QCOMPARE(verdictName(v.wireMap), wireMap);
        QCOMPARE(verdictName(v.next), next);
        QCOMPARE(verdictName(v.attenuation), attenuation);
        QCOMPARE(v.matched, matched);
    }

    void crossedPairFailsTheCableAfterEvaluation()
    {
        // Wires 1 and 2 crossed, NEXT and attenuation quiet: both pass, yet the cable does not match.
        MeasurementRecord r;
        r.flags = FLAG_WIREMAP | FLAG_NEXT | FLAG_ATTENUATION;
        r.editValues().wireMap.fill(0);
        for (int w = 2; w < 8; ++w)
            r.editValues().wireMap[w * 9] = 100;
        r.editValues().wireMap[0 * 8 + 1] = 100;
        r.editValues().wireMap[1 * 8 + 0] = 100;
        for (auto& pair : r.editValues().next)
            pair.fill(QUIET_NEXT);
        evaluateRecord(r, Evaluation{});
        const CableVerdict v = cableVerdictOf(r.flags);
        QCOMPARE(v.next, TestVerdict::Passed);
        QCOMPARE(v.attenuation, TestVerdict::Passed);
        QCOMPARE(v.wireMap, TestVerdict::Failed);
        QVERIFY(!v.matched);
    }
};

QTEST_GUILESS_MAIN(TestMarginWalk)
#include "tst_margins.moc"
