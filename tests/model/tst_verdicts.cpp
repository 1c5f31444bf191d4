// The strict rule against the tester's, and the wire map's faults by name, each checked against the
// evaluation's own verdict.

#include "model/CableVerdict.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "model/WireMapFaults.h"

#include <QtTest>

#include <algorithm>

using namespace kv;

namespace {

constexpr std::int8_t QUIET_NEXT = -127; // far inside every limit

// BI3 outside its cat 5e limit at 24 MHz, within the range: the strict rule fails it, the tester's not.
QList<int> inRangeFailure()
{
    return {2, 12, -44};
}

} // namespace

class TestVerdictRules : public QObject
{
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<bool>("pairs4");
        QTest::addColumn<QList<int>>("cells"); // (pair, sample, value) over quiet NEXT samples
        QTest::addColumn<bool>("testers");     // NEXT passes by the tester's rule
        QTest::addColumn<bool>("strict");      // and by the strict rule

        QTest::newRow("quiet") << 0 << true << QList<int>{} << true << true;
        // Sample 0 fails below the range: it counts for the tester (52 of 53), not for the strict rule.
        QTest::newRow("a check below the range fails") << 0 << true << QList<int>{1, 0, -68} << true << true;
        // Sample 12 (24 MHz) fails both its checks: 51 of 53 pass, one sample within the range does not.
        QTest::newRow("a check within the range fails")
            << 0 << true << QList<int>{2, 12, -44} << true << false;
        // Cat 4 has 10 checks a pair: 4 failing leave exactly 60 %, which fails by either rule.
        QTest::newRow("60 % fails both")
            << 3 << true << QList<int>{3, 1, 0, 3, 2, 0, 3, 3, 0, 3, 4, 0} << false << false;
        // BI3 failing within the range is not looked at for a 2-pair cable, by either rule.
        QTest::newRow("2 pairs leave BI3 out") << 0 << false << QList<int>{2, 12, -44} << true << true;
        QTest::newRow("4 pairs take BI3 in") << 0 << true << QList<int>{2, 12, -44} << true << false;
    }
    void rules()
    {
        QFETCH(int, standard);
        QFETCH(bool, pairs4);
        QFETCH(QList<int>, cells);
        QFETCH(bool, testers);
        QFETCH(bool, strict);
        MeasurementRecord r;
        r.flags = FLAG_NEXT;
        for (auto& pair : r.editValues().next)
            pair.fill(QUIET_NEXT);
        for (qsizetype i = 0; i + 2 < cells.size(); i += 3)
            r.editValues().next[cells[i]][cells[i + 1]] = static_cast<std::int8_t>(cells[i + 2]);
        const Evaluation tester{&standardAt(standard), pairs4, VerdictRule::Tester};
        const Evaluation strictRule{&standardAt(standard), pairs4, VerdictRule::Strict};
        QCOMPARE(bool(judgedFlags(r, tester) & FLAG_NEXT_PASS), testers);
        QCOMPARE(bool(judgedFlags(r, strictRule) & FLAG_NEXT_PASS), strict);
        QCOMPARE(cableVerdictOf(r, strictRule).next, strict ? TestVerdict::Passed : TestVerdict::Failed);

        // What is stored, and so what a binary file keeps, is the tester's verdict whatever the rule;
        // what is shown follows the rule.
        evaluateRecord(r, strictRule);
        QCOMPARE(bool(r.flags & FLAG_NEXT_PASS), testers);
        QCOMPARE(bool(shownFlags(r, strictRule) & FLAG_NEXT_PASS), strict);
        QCOMPARE(bool(shownFlags(r, tester) & FLAG_NEXT_PASS), testers);
    }

    // The cable's verdict: a pass by the tester's rule alone is marked so, never a plain pass; the
    // length is judged by a job's link type with a TIA/EIA standard, by its shortest pair, and only
    // shown with an ISO/IEC one or without a job.
    void cableVerdicts_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<bool>("strictRule");
        QTest::addColumn<int>("link"); // -1 none (no job), 0 permanent, 1 channel
        QTest::addColumn<float>("length");
        QTest::addColumn<QList<int>>("cells"); // (pair, sample, value) over quiet NEXT samples
        QTest::addColumn<bool>("matched");
        QTest::addColumn<bool>("byTesterRuleOnly");
        QTest::addColumn<int>("lengthVerdict"); // TestVerdict

        const int none = int(TestVerdict::NotMeasured);
        const int passed = int(TestVerdict::Passed);
        const int failed = int(TestVerdict::Failed);
        const QList<int> inRange = inRangeFailure();
        QTest::newRow("in-range failure, tester's rule: PASS*")
            << 0 << false << -1 << 50.0f << inRange << true << true << none;
        QTest::newRow("in-range failure, strict rule: fails")
            << 0 << true << -1 << 50.0f << inRange << false << false << none;
        QTest::newRow("failure below the range: a plain pass")
            << 0 << false << -1 << 50.0f << QList<int>{1, 0, -68} << true << false << none;
        QTest::newRow("89.9 m permanent")
            << 1 << true << 0 << 89.9f << QList<int>{} << true << false << passed;
        QTest::newRow("90.0 m permanent")
            << 1 << true << 0 << 90.0f << QList<int>{} << true << false << passed;
        QTest::newRow("90.1 m permanent")
            << 1 << true << 0 << 90.1f << QList<int>{} << false << false << failed;
        QTest::newRow("90.1 m channel")
            << 0 << false << 1 << 90.1f << QList<int>{} << true << false << passed;
        QTest::newRow("100.1 m channel")
            << 1 << false << 1 << 100.1f << QList<int>{} << false << false << failed;
        QTest::newRow("152 m, ISO/IEC: shown, not judged")
            << 7 << true << 0 << 152.0f << QList<int>{} << true << false << none;
        QTest::newRow("152 m without a job")
            << 1 << true << -1 << 152.0f << QList<int>{} << true << false << none;
        QTest::newRow("too long and PASS*: fails")
            << 0 << false << 0 << 90.1f << inRange << false << false << failed;
    }
    void cableVerdicts()
    {
        QFETCH(int, standard);
        QFETCH(bool, strictRule);
        QFETCH(int, link);
        QFETCH(float, length);
        QFETCH(QList<int>, cells);
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_ATTENUATION | FLAG_LENGTH;
        for (auto& pair : r.editValues().next)
            pair.fill(QUIET_NEXT);
        for (auto& pair : r.editValues().attenuation)
            pair.fill(0);
        // The shortest pair is the cable's length; the others are far longer.
        r.editValues().lengths = {length, length + 60, length + 70, length + 80};
        for (qsizetype i = 0; i + 2 < cells.size(); i += 3)
            r.editValues().next[cells[i]][cells[i + 1]] = static_cast<std::int8_t>(cells[i + 2]);
        const Evaluation evaluation{
            &standardAt(standard), true, strictRule ? VerdictRule::Strict : VerdictRule::Tester,
            link < 0 ? std::nullopt
                     : std::optional<LinkType>(link ? LinkType::Channel : LinkType::Permanent)};
        const CableVerdict verdict = cableVerdictOf(r, evaluation);
        QTEST(verdict.matched, "matched");
        QTEST(verdict.byTesterRuleOnly(), "byTesterRuleOnly");
        QTEST(int(verdict.length), "lengthVerdict");
        // NEXT alone passes by the tester's rule only, with a check within the range outside its limit.
        QCOMPARE(verdict.nextByTesterRule, !strictRule && cells == inRangeFailure());
        QVERIFY(!verdict.attenuationByTesterRule);
    }

    void wireMapFaults_data()
    {
        QTest::addColumn<QList<int>>("connections"); // (near-end wire, far-end wire) pairs, from 1
        QTest::addColumn<bool>("pairs4");
        QTest::addColumn<QString>("faults");
        const QList<int> straight{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
        const auto without = [&](std::initializer_list<int> wires) {
            QList<int> c;
            for (qsizetype i = 0; i < straight.size(); i += 2)
                if (std::find(wires.begin(), wires.end(), straight[i]) == wires.end())
                    c << straight[i] << straight[i + 1];
            return c;
        };
        QTest::newRow("straight through") << straight << true << "";
        QTest::newRow("open") << without({4}) << true << "open 4";
        QTest::newRow("short") << (straight + QList<int>{1, 2, 2, 1}) << true << "short 1-2";
        QTest::newRow("reversed pair")
            << (without({3, 6}) + QList<int>{3, 6, 6, 3}) << true << "reversed pair 3-6";
        QTest::newRow("crossed pairs") << (without({1, 2, 3, 6}) + QList<int>{1, 3, 3, 1, 2, 6, 6, 2}) << true
                                       << "crossed pairs 1-2/3-6";
        QTest::newRow("miswire") << (without({1}) + QList<int>{1, 3}) << true << "miswired 1>3";
        // A short one way only is a miswire: wire 1 reaches its own far end and wire 2's.
        QTest::newRow("one way") << (straight + QList<int>{1, 2}) << true << "miswired 1>2";
        QTest::newRow("two faults at once")
            << (without({4, 7, 8}) + QList<int>{7, 8, 8, 7}) << true << "open 4; reversed pair 7-8";
        // A 2-pair cable uses wires 1, 2, 3 and 6: the others are never open, but a connection
        // between them is still a fault.
        QTest::newRow("2 pairs: unused wires not open") << without({4, 5, 7, 8}) << false << "";
        QTest::newRow("4 pairs: the same wires open")
            << without({4, 5, 7, 8}) << true << "open 4; open 5; open 7; open 8";
        QTest::newRow("2 pairs: a used wire open") << without({2, 4, 5, 7, 8}) << false << "open 2";
        QTest::newRow("2 pairs: unused wires reversed")
            << (without({4, 5}) + QList<int>{4, 5, 5, 4}) << false << "reversed pair 4-5";
    }
    void wireMapFaults()
    {
        QFETCH(QList<int>, connections);
        QFETCH(bool, pairs4);
        QFETCH(QString, faults);
        MeasurementRecord r;
        r.flags = FLAG_WIREMAP;
        // 0 is no connection, as is 255, a break; 32 and 231 are the ends of the connection range.
        r.editValues().wireMap.fill(0);
        r.editValues().wireMap[7 * 9] = 255;
        for (qsizetype i = 0; i + 1 < connections.size(); i += 2)
            r.editValues().wireMap[std::size_t((connections[i] - 1) * 8 + connections[i + 1] - 1)] =
                i % 4 ? 231 : 32;
        const std::vector<WireFault> found = kv::wireMapFaults(r.values().wireMap, pairs4);
        QCOMPARE(QString::fromStdString(faultCodes(found)), faults);
        // A map with faults is one the evaluation finds not correct, and the other way round.
        QCOMPARE(cableVerdictOf(r, Evaluation{&standardAt(0), pairs4}).wireMap,
                 faults.isEmpty() ? TestVerdict::Passed : TestVerdict::Failed);
    }
};

QTEST_APPLESS_MAIN(TestVerdictRules)
#include "tst_verdicts.moc"
