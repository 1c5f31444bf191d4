#include "model/Standards.h"
#include "present/GraphGeometry.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace kv;

class TestGraphGeometry : public QObject
{
    Q_OBJECT
private slots:
    void stripHeight_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<int>("b");
        QTest::newRow("600") << 600 << 115;
        QTest::newRow("160") << 160 << 5;
        QTest::newRow("smallest with b above 1") << 148 << 2;
        QTest::newRow("b would be 0") << 140 << 1;
        QTest::newRow("b would be negative") << 100 << 1;
        QTest::newRow("below 20") << 7 << 1;
        QTest::newRow("no page") << 0 << 1;
        QTest::newRow("no real page") << std::numeric_limits<int>::min() << 1;
        QTest::newRow("beyond any screen") << std::numeric_limits<int>::max() << (1 << 22) - 35;
    }
    void stripHeight()
    {
        QFETCH(int, pageHeight);
        QFETCH(int, b);
        QCOMPARE(kv::stripHeight(pageHeight), b);
    }

    void stripRows_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<QList<int>>("rows"); // top and bottom of the four strips
        QTest::newRow("600") << 600 << QList<int>{20, 135, 165, 280, 310, 425, 455, 570};
        QTest::newRow("160") << 160 << QList<int>{20, 25, 55, 60, 90, 95, 125, 130};
        QTest::newRow("small") << 50 << QList<int>{20, 21, 51, 52, 82, 83, 113, 114};
    }
    void stripRows()
    {
        QFETCH(int, pageHeight);
        QFETCH(QList<int>, rows);
        const StripGeometry strips(pageHeight);
        for (int i = 0; i < PAIR_COUNT; ++i) {
            QCOMPARE(strips.top(i), rows[2 * i]);
            QCOMPARE(strips.bottom(i), rows[2 * i + 1]);
        }
        QCOMPARE(strips.bottom(3), 4 * strips.b + 110);
    }

    void scales()
    {
        // Distance ticks every 10 m up to 290 m; the first lies at column 41 in a 401-pixel picture.
        QCOMPARE(lengthTickCount(), 29);
        QCOMPARE(truncPixel(lengthTickX(1, 401)), 41);
        QCOMPARE(truncPixel(lengthTickX(1, 401) - 4), 37);
        QVERIFY(lengthTickX(29, 401) < 401 - 30);
        // Frequency ticks every 10 MHz up to 190 MHz: with 1000 pixels of strip, every 50 pixels.
        QCOMPARE(frequencyTickCount(), 19);
        for (int j = 1; j <= 19; ++j)
            QCOMPARE(truncPixel(frequencyTickX(j, 1060)), 30 + 50 * j);
    }

    void decibelRows_data()
    {
        QTest::addColumn<int>("pageHeight");
        // b = 115 and b = 13 are strip heights where 70 / (70 / b) falls just short of b.
        QTest::newRow("b 115") << 600;
        QTest::newRow("b 13") << 192;
        QTest::newRow("b 5") << 160;
    }
    void decibelRows()
    {
        QFETCH(int, pageHeight);
        const PlotMapping map(401, pageHeight);
        const StripGeometry& s = map.strips;
        for (int p = 0; p < PAIR_COUNT; ++p) {
            QCOMPARE(map.curveY(p, 5), s.top(p));
            QCOMPARE(map.curveY(p, 0), s.top(p));
            QCOMPARE(map.curveY(p, -70), s.bottom(p));
            QCOMPARE(map.curveY(p, -90), s.bottom(p));
            QCOMPARE(map.curveY(p, -128), s.bottom(p));
            QCOMPARE(map.curveY(p, -35), s.top(p) + s.b / 2);
            QCOMPARE(map.limitStartY(p, false), s.bottom(p));
            QCOMPARE(map.limitStartY(p, true), s.top(p));
            // Grid line 70 dB above the bottom edge would lie on the top edge.
            QCOMPARE(truncPixel(s.gridY(p, 70)), s.top(p));
            // A trace sample of -128 lies b / 2 rows below the bottom edge, 0 on it.
            QCOMPARE(map.traceY(p, -128), s.bottom(p) + s.b / 2);
            QCOMPARE(map.traceY(p, 0), s.bottom(p));
        }
    }

    void firstLimitPoints()
    {
        // Standard 0 at 1 MHz: NEXT -65.3 dB, attenuation -2.0 dB (doubled to -4 half dB).
        const CablingStandard& standard = standardAt(0);
        const PlotMapping map(1060, 600);
        QCOMPARE(map.limitX(standard.nextLimits()[0].frequency), 31 + 5);
        QCOMPARE(map.limitY(0, standard.nextLimits()[0].limit, false), 20 + 107);
        QCOMPARE(map.limitY(1, standard.attenuationLimits()[0].limit, true), 165 + 4 * 115 / 70);
        // Cat 6 reaches 200 MHz: its last point lies on the strip's right edge.
        QCOMPARE(map.limitX(standardAt(1).nextLimits().back().frequency), 1060 - 30 + 1);
    }

    void curveColumns()
    {
        const PlotMapping map(1060, 600);
        QCOMPARE(map.curveX(0), 31);
        QCOMPARE(map.curveX(1), 41);
        QCOMPARE(map.curveX(99), 31 + 990);
    }

    void traceColumns()
    {
        const PlotMapping map(401, 600);
        // At a velocity factor of 1.0 sample 101 is the last one left of the strip's right edge.
        QVERIFY(map.traceX(101, 1.0) <= 401 - 30);
        QVERIFY(map.traceX(102, 1.0) > 401 - 30);
        // At the usual 1.41 all 128 samples fit, filling about nine tenths of the strip.
        QCOMPARE(map.traceX(0, 1.41), 30);
        QVERIFY(map.traceX(127, 1.41) <= 401 - 30);
        QVERIFY(map.traceX(127, 1.41) > 30 + 341 * 8 / 10);
    }

    void lengthMarker_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<int>("column");
        // 302 m at 1.27 / 2.99792458 samples per metre, 1000 / 128 pixels per sample.
        QTest::newRow("302 m") << 302.0 << 1029;
        QTest::newRow("500 m is shown at 302 m") << 500.0 << 1029;
        QTest::newRow("infinite") << double(std::numeric_limits<float>::infinity()) << 1029;
        QTest::newRow("200 m") << 200.0 << 691;
        QTest::newRow("0 m on the left edge") << 0.0 << 30;
        QTest::newRow("negative, left of the strip") << -10.0 << -3;
    }
    void lengthMarker()
    {
        QFETCH(double, metres);
        QFETCH(int, column);
        QCOMPARE(PlotMapping(1060, 600).lengthMarkerX(metres), column);
    }

    void truncation_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pixel");
        QTest::newRow("toward zero, positive") << 41.9 << 41;
        QTest::newRow("toward zero, negative") << -1.5 << -1;
        QTest::newRow("just below zero") << -0.5 << 0;
        QTest::newRow("not a number") << std::nan("") << 0;
        QTest::newRow("huge") << 1e300 << (1 << 24);
        QTest::newRow("huge negative") << -std::numeric_limits<double>::infinity() << -(1 << 24);
    }
    void truncation()
    {
        QFETCH(double, value);
        QFETCH(int, pixel);
        QCOMPARE(truncPixel(value), pixel);
    }

    void wireMapForDrawing()
    {
        WireMapCells m{};
        m[0 * 8 + 1] = 100; // wires 1 and 2 joined, both ways
        m[1 * 8 + 0] = 100;
        m[0 * 8 + 2] = 32; // wire 1 joined to wire 3, which is also marked broken
        m[2 * 8 + 2] = 255;
        m[5 * 8 + 5] = 233; // wire 6 broken, nothing above it
        m[7 * 8 + 5] = 40;
        m[3 * 8 + 4] = 232; // not a connection: column 4 keeps everything
        m[6 * 8 + 4] = 250;
        const WireMapCells d = kv::wireMapForDrawing(m);
        QCOMPARE(int(d[1 * 8 + 0]), 100); // first connection of column 0 stays
        QCOMPARE(int(d[2 * 8 + 2]), 0);   // below the connection at (0, 2)
        QCOMPARE(int(d[0 * 8 + 1]), 100);
        QCOMPARE(int(d[5 * 8 + 5]), 233);
        QCOMPARE(int(d[7 * 8 + 5]), 40); // the first connection of column 5
        QCOMPARE(int(d[3 * 8 + 4]), 232);
        QCOMPARE(int(d[6 * 8 + 4]), 250);
        for (int r = 2; r < 8; ++r)
            QCOMPARE(int(d[r * 8 + 1]), 0);
    }
};

QTEST_APPLESS_MAIN(TestGraphGeometry)
#include "tst_graphgeometry.moc"
