#include "model/MeasurementRecord.h"
#include "model/Standards.h"
#include "resources/LoadText.h"
#include "view/Canvas.h"
#include "view/GraphGeometry.h"
#include "view/GraphPictures.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace kv;

namespace {

const QRgb WHITE = qRgb(255, 255, 255);
const QRgb BLACK = qRgb(0, 0, 0);
const QRgb BLUE = qRgb(0, 0, 255);
const QRgb RED = qRgb(255, 0, 0);
const QRgb SILVER = qRgb(192, 192, 192);

GraphSizes Sizes(int width, int height)
{
    const QSize size(width, height);
    return GraphSizes{size, size, size, size, height};
}

GraphPictures Cleared(int width, int height, TextTable language = TextTable::ENG_STRING)
{
    GraphPictures pictures;
    ClearGraphs(pictures, Sizes(width, height), LoadPairNames(language), LoadPairLinkNames(language));
    return pictures;
}

// A record with a wire map that joins nothing: every entry 0.
MeasurementRecord WireMapRecord()
{
    MeasurementRecord r;
    r.flags = FLAG_WIREMAP;
    r.wireMap.fill(0);
    return r;
}

void Draw(GraphPictures& pictures, const MeasurementRecord& r, int standard = 0)
{
    DrawGraphs(pictures, pictures.length.height(), r, StandardAt(standard));
}

bool AnyOf(const QImage& image, QRect area, QRgb colour)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// Text is drawn smoothed: its glyphs are dark rather than black.
bool AnyDark(const QImage& image, QRect area)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

// Leftmost column in the area that is not white, or -1.
int FirstInk(const QImage& image, QRect area)
{
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != WHITE)
                return x;
    return -1;
}

} // namespace

class TestGraphPictures : public QObject
{
    Q_OBJECT
private slots:
    void canvasModel()
    {
        QImage image = Canvas::NewBitmap(QSize(40, 30));
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QCOMPARE(image.logicalDpiX(), 96);
        {
            Canvas c(image);
            c.SetPen(QColor(BLACK), 1);
            c.MoveTo(2, 2);
            c.LineTo(10, 2); // columns 2 to 9
            c.LineTo(10, 8); // rows 2 to 7: the corner is drawn once, the end left out
            c.SetPen(QColor(BLUE), 1);
            c.Rectangle(20, 10, 30, 20); // outline on columns 20 and 29, rows 10 and 19
        }
        QCOMPARE(image.pixel(2, 2), BLACK);
        QCOMPARE(image.pixel(9, 2), BLACK);
        QCOMPARE(image.pixel(10, 2), BLACK); // start of the second line
        QCOMPARE(image.pixel(10, 7), BLACK);
        QCOMPARE(image.pixel(10, 8), WHITE);
        QCOMPARE(image.pixel(1, 2), WHITE);
        QCOMPARE(image.pixel(20, 10), BLUE);
        QCOMPARE(image.pixel(29, 19), BLUE);
        QCOMPARE(image.pixel(30, 19), WHITE);
        QCOMPARE(image.pixel(29, 20), WHITE);
        QCOMPARE(image.pixel(25, 15), WHITE);
    }

    void canvasRectangleFillsAndTextIsOpaque()
    {
        QImage image = Canvas::NewBitmap(QSize(120, 40));
        image.fill(Qt::red);
        {
            Canvas c(image);
            c.Rectangle(0, 0, 60, 40);
            c.SetPenColour(QColor(BLUE));
            c.TextOut(70, 5, QStringLiteral("290"));
            QVERIFY(c.TextWidth(QStringLiteral("290")) > 10);
        }
        QCOMPARE(image.pixel(30, 20), WHITE); // the brush fills the inside
        QCOMPARE(image.pixel(0, 0), BLACK);
        // The text's box starts at (70, 5) and is filled with the brush behind black glyphs.
        QCOMPARE(image.pixel(70, 5), WHITE);
        QCOMPARE(image.pixel(69, 5), RED);
        QCOMPARE(image.pixel(70, 4), RED);
        QVERIFY(AnyDark(image, QRect(70, 5, 30, 14)));
        QVERIFY(!AnyOf(image, QRect(70, 5, 30, 14), BLUE));
    }

    void nullPictureTakesNoDrawing()
    {
        GraphPictures pictures = Cleared(0, 0);
        QVERIFY(pictures.wireMap.isNull());
        MeasurementRecord r = WireMapRecord();
        r.flags = FLAG_WIREMAP | FLAG_LENGTH | FLAG_NEXT | FLAG_ATTENUATION;
        DrawGraphs(pictures, 0, r, StandardAt(0));
        QVERIFY(pictures.next.isNull());
    }

    void framesFollowTheStrips_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("600") << 600;
        QTest::newRow("160") << 160;
        QTest::newRow("100, b 1") << 100;
    }
    void framesFollowTheStrips()
    {
        QFETCH(int, height);
        const int w = 401;
        const GraphPictures pictures = Cleared(w, height);
        const StripGeometry s(height);
        for (const QImage* image : {&pictures.length, &pictures.next, &pictures.attenuation}) {
            QCOMPARE(image->size(), QSize(w, height));
            QCOMPARE(image->pixel(0, 0), qRgb(127, 157, 185));
            QCOMPARE(image->pixel(w - 1, height - 1), qRgb(127, 157, 185));
            for (int i = 0; i < PAIR_COUNT; ++i) {
                if (s.Bottom(i) >= height)
                    break;
                QCOMPARE(image->pixel(30, s.Top(i)), BLACK);
                QCOMPARE(image->pixel(w - 30, s.Bottom(i)), BLACK);
                QCOMPARE(image->pixel(w - 29, s.Bottom(i)), WHITE);
                QCOMPARE(image->pixel(29, s.Bottom(i)), WHITE);
            }
        }
        // The first distance tick: column 41, from just below the top edge to just above the bottom.
        if (s.b > 1) {
            QCOMPARE(pictures.length.pixel(41, s.Top(0) + 1), SILVER);
            QCOMPARE(pictures.length.pixel(41, s.Bottom(0) - 1), SILVER);
        }
        QCOMPARE(pictures.length.pixel(41, s.Top(0)), BLACK);
        QCOMPARE(pictures.length.pixel(41, s.Bottom(0)), BLACK);
        // Its label "10" begins at column 37 below the strip.
        const int ink = FirstInk(pictures.length, QRect(31, s.Bottom(0) + 2, 30, 8));
        QVERIFY2(ink >= 37 && ink <= 39, qPrintable(QString::number(ink)));
    }

    void decibelGrid()
    {
        const GraphPictures pictures = Cleared(1060, 600);
        const StripGeometry s(600);
        for (const QImage* image : {&pictures.next, &pictures.attenuation}) {
            // -10 dB: 60 dB above the bottom edge; -60 dB: 10 dB above it.
            QCOMPARE(image->pixel(31, TruncPixel(s.GridY(0, 60))), SILVER);
            QCOMPARE(image->pixel(1029, TruncPixel(s.GridY(0, 10))), SILVER);
            QCOMPARE(image->pixel(1030, TruncPixel(s.GridY(0, 10))), BLACK);
            // 10 MHz ticks every 50 pixels.
            QCOMPARE(image->pixel(80, s.Top(2) + 1), SILVER);
            QCOMPARE(image->pixel(980, s.Bottom(2) - 1), SILVER);
            QCOMPARE(image->pixel(1030, s.Top(3) + 1), BLACK);
        }
    }

    void wireLines_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("600") << 600;
        QTest::newRow("lower than the last line") << 160;
    }
    void wireLines()
    {
        QFETCH(int, height);
        const int w = 401;
        GraphPictures pictures = Cleared(w, height);
        for (bool plotted : {false, true}) {
            if (plotted)
                Draw(pictures, WireMapRecord());
            const QImage& image = pictures.wireMap;
            for (int row = 20; row <= 230 && row < height; row += 30) {
                QCOMPARE(image.pixel(30, row), BLUE);
                QCOMPARE(image.pixel(w - 31, row), BLUE);
                QCOMPARE(image.pixel(w - 30, row), WHITE);
                QCOMPARE(image.pixel(200, row + 5), WHITE);
                QVERIFY(AnyDark(image, QRect(10, row - 6, 10, 12))); // its number
            }
            QCOMPARE(image.pixel(0, 0), qRgb(127, 157, 185));
            if (height > 260)
                QVERIFY(!AnyOf(image, QRect(1, 240, w - 2, height - 241), BLUE));
        }
    }

    void wireConnection()
    {
        GraphPictures pictures = Cleared(401, 600);
        MeasurementRecord r = WireMapRecord();
        r.wireMap[0 * 8 + 1] = 100;
        r.wireMap[1 * 8 + 0] = 100;
        Draw(pictures, r);
        const QImage& image = pictures.wireMap;
        // One connector at column 60 from wire 1 (row 20) down to wire 2 (row 50).
        for (int y = 20; y < 50; ++y)
            QCOMPARE(image.pixel(60, y), BLUE);
        QCOMPARE(image.pixel(60, 60), WHITE);
        QCOMPARE(image.pixel(63, 35), WHITE);
        // Thick dots at both ends, from column 57 to 61.
        for (int y : {18, 21, 48, 51}) {
            QCOMPARE(image.pixel(57, y), BLUE);
            QCOMPARE(image.pixel(61, y), BLUE);
        }
        QCOMPARE(image.pixel(62, 18), WHITE);
        // The entry (1, 0) below the diagonal draws nothing: no connector at wire 2's column.
        QCOMPARE(image.pixel(90, 65), WHITE);
        QCOMPARE(image.pixel(90, 35), WHITE);
    }

    void wireBreak_data()
    {
        QTest::addColumn<int>("diagonal");
        QTest::addColumn<int>("above"); // entry (0, 2)
        QTest::addColumn<bool>("gap");
        QTest::newRow("232") << 232 << 0 << false;
        QTest::newRow("233") << 233 << 0 << true;
        QTest::newRow("255") << 255 << 0 << true;
        QTest::newRow("connected to wire 1 above") << 255 << 100 << false;
    }
    void wireBreak()
    {
        QFETCH(int, diagonal);
        QFETCH(int, above);
        QFETCH(bool, gap);
        GraphPictures pictures = Cleared(401, 600);
        MeasurementRecord r = WireMapRecord();
        r.wireMap[2 * 8 + 2] = std::uint8_t(diagonal);
        r.wireMap[0 * 8 + 2] = std::uint8_t(above);
        Draw(pictures, r);
        // Wire 3 lies on row 80; a break is a white gap from column 121 to 149.
        const QImage& image = pictures.wireMap;
        QCOMPARE(image.pixel(121, 80), gap ? WHITE : BLUE);
        QCOMPARE(image.pixel(149, 80), gap ? WHITE : BLUE);
        QCOMPARE(image.pixel(120, 80), BLUE);
        QCOMPARE(image.pixel(150, 80), BLUE);
        QCOMPARE(image.pixel(60, 65), above ? BLUE : WHITE);
    }

    void wireMapShowsTheLastRecord()
    {
        GraphPictures pictures = Cleared(401, 600);
        MeasurementRecord first = WireMapRecord();
        for (int m = 0; m < 7; ++m)
            first.wireMap[m * 8 + m + 1] = 100; // a connector down from every wire to the next
        first.wireMap[7 * 8 + 7] = 255;
        Draw(pictures, first);
        QCOMPARE(pictures.wireMap.pixel(60, 35), BLUE);
        QCOMPARE(pictures.wireMap.pixel(240, 232), BLUE); // the last dot, below wire 8
        MeasurementRecord second = WireMapRecord();
        second.wireMap[3 * 8 + 3] = 255;
        Draw(pictures, second);
        QCOMPARE(pictures.wireMap.pixel(60, 35), WHITE);
        QCOMPARE(pictures.wireMap.pixel(160, 110), WHITE); // wire 4's gap
        // Nothing of the first record is left: the picture is the second one's alone.
        GraphPictures alone = Cleared(401, 600);
        Draw(alone, second);
        QCOMPARE(pictures.wireMap, alone.wireMap);
        MeasurementRecord noWireMap = second;
        noWireMap.flags = FLAG_LENGTH;
        noWireMap.wireMap.fill(0);
        Draw(pictures, noWireMap);
        QCOMPARE(pictures.wireMap.pixel(160, 110), WHITE);
    }

    void onlyFlaggedPicturesChange()
    {
        const GraphPictures empty = Cleared(401, 600);
        GraphPictures pictures = empty;
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_NEXT_PASS;
        r.lengths.fill(100);
        Draw(pictures, r);
        QVERIFY(pictures.next != empty.next);
        QCOMPARE(pictures.wireMap, empty.wireMap);
        QCOMPARE(pictures.length, empty.length);
        QCOMPARE(pictures.attenuation, empty.attenuation);
    }

    void nextSamplesAreClamped()
    {
        GraphPictures pictures = Cleared(1060, 600);
        const StripGeometry s(600);
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_ATTENUATION;
        for (int p = 0; p < PAIR_COUNT; ++p) {
            r.next[p].fill(p % 2 ? -90 : 5);
            r.attenuation[p].fill(p % 2 ? -90 : 5);
        }
        Draw(pictures, r, 2); // cat 3: its limits stay left of column 300
        for (const QImage* image : {&pictures.next, &pictures.attenuation}) {
            // 5 lies on the top edge, -90 on the bottom edge; nothing outside the strip.
            QCOMPARE(image->pixel(500, s.Top(0)), BLUE);
            QCOMPARE(image->pixel(500, s.Top(0) - 3), WHITE);
            QCOMPARE(image->pixel(500, s.Bottom(1)), BLUE);
            QCOMPARE(image->pixel(500, s.Bottom(1) + 2), WHITE);
            QCOMPARE(image->pixel(500, s.Bottom(0)), BLACK);
            // The curves run from column 31 to the last sample at column 1021.
            QCOMPARE(image->pixel(1020, s.Top(2)), BLUE);
            QCOMPARE(image->pixel(1022, s.Top(2)), BLACK);
        }
    }

    void firstLimitSegments()
    {
        GraphPictures pictures = Cleared(1060, 600);
        const StripGeometry s(600);
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_ATTENUATION;
        // Curves on the top edge of the NEXT strips, the bottom edge of the attenuation strips.
        for (int p = 0; p < PAIR_COUNT; ++p)
            r.attenuation[p].fill(-70);
        Draw(pictures, r);
        // Standard 0, 1 MHz at column 36: NEXT from the lower left corner up to -65.3 dB,
        // attenuation from the upper left corner down to -2.0 dB doubled.
        for (int p = 0; p < PAIR_COUNT; ++p) {
            QCOMPARE(pictures.next.pixel(31, s.Bottom(p) - 1), RED);
            QCOMPARE(pictures.next.pixel(36, s.Top(p) + 107), RED);
            QVERIFY(AnyOf(pictures.next, QRect(33, s.Top(p) + 110, 2, 3), RED));
            QCOMPARE(pictures.attenuation.pixel(31, s.Top(p) + 1), RED);
            QCOMPARE(pictures.attenuation.pixel(36, s.Top(p) + 4 * s.b / 70), RED);
        }
        // Further points: 100 MHz at column 531, -35.3 dB and -22.0 dB doubled.
        QCOMPARE(pictures.next.pixel(530, s.Top(0) + int(35.3 * 115 / 70)), RED);
        QCOMPARE(pictures.attenuation.pixel(530, s.Top(0) + 44 * 115 / 70), RED);
        QVERIFY(!AnyOf(pictures.next, QRect(533, s.Top(0) + 1, 490, s.b - 1), RED));
    }

    void traceStopsAtTheRightEdge_data()
    {
        QTest::addColumn<double>("velocityFactor");
        QTest::addColumn<int>("lastColumn"); // of the last segment drawn
        QTest::newRow("1.0: after sample 101") << 1.0 << 370;
        QTest::newRow("1.41: all 128 samples") << 1.41 << 333;
        QTest::newRow("0.5 is put back to 1.41") << 0.5 << 333;
    }
    void traceStopsAtTheRightEdge()
    {
        QFETCH(double, velocityFactor);
        QFETCH(int, lastColumn);
        GraphPictures pictures = Cleared(401, 600);
        MeasurementRecord r;
        r.flags = FLAG_LENGTH;
        r.velocityFactor = velocityFactor;
        r.lengthTrace[0].fill(64);                // a quarter of the strip above its bottom edge: row 106
        r.lengths = {-1000, -1000, -1000, -1000}; // markers off to the left
        Draw(pictures, r);
        const QImage& image = pictures.length;
        QCOMPARE(image.pixel(30, 106), BLUE);
        QCOMPARE(image.pixel(lastColumn, 106), BLUE);
        QCOMPARE(image.pixel(lastColumn + 2, 106), WHITE);
        QVERIFY(!AnyOf(image, QRect(372, 20, 29, 116), BLUE));
        // A sample of -128 half a strip below the bottom edge.
        r.lengthTrace[0].fill(-128);
        Draw(pictures, r);
        QCOMPARE(image.pixel(100, 135 + 57), BLUE);
    }

    void lengthMarkers()
    {
        GraphPictures pictures = Cleared(1060, 600);
        const StripGeometry s(600);
        MeasurementRecord r;
        r.flags = FLAG_LENGTH;
        r.lengths = {500, 0, 200, std::numeric_limits<float>::quiet_NaN()};
        Draw(pictures, r);
        const QImage& image = pictures.length;
        // 500 m is shown at 302 m (column 1029), 0 m on the left edge, 200 m at column 691.
        QCOMPARE(image.pixel(1029, s.Top(0)), RED);
        QCOMPARE(image.pixel(1029, s.Bottom(0) - 1), RED);
        QCOMPARE(image.pixel(1029, s.Bottom(0)), BLACK);
        QCOMPARE(image.pixel(30, s.Top(1) + 50), RED);
        QCOMPARE(image.pixel(691, s.Top(2) + 50), RED);
        // A length that is not a number has no marker.
        QVERIFY(!AnyOf(image, QRect(0, s.Top(3), 1060, s.b), RED));
    }

    void fileNodeCurvesLieOnTop()
    {
        GraphPictures pictures = Cleared(401, 600);
        const StripGeometry s(600);
        for (const int value : {-10, -30, -50}) {
            MeasurementRecord r;
            r.flags = FLAG_NEXT | FLAG_LENGTH;
            r.next[0].fill(std::int8_t(value));
            r.lengths.fill(float(-value));
            Draw(pictures, r);
        }
        for (const int value : {-10, -30, -50}) {
            QCOMPARE(pictures.next.pixel(300, TruncPixel(s.DecibelY(0, value))), BLUE);
            const int x = PlotMapping(401, 600).LengthMarkerX(-value);
            QCOMPARE(pictures.length.pixel(x, s.Top(0) + 5), RED);
        }
    }

    void brokenValuesDrawWithoutHarm()
    {
        GraphPictures pictures = Cleared(50, 30); // narrower than its margins
        MeasurementRecord r;
        r.flags = 0xFFFFFFFF;
        r.velocityFactor = std::numeric_limits<double>::quiet_NaN();
        r.lengths = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::max(), -0.0f};
        r.wireMap.fill(255);
        for (auto& trace : r.lengthTrace)
            trace.fill(-128);
        DrawGraphs(pictures, 30, r, StandardAt(1));
        DrawGraphs(pictures, -5, r, StandardAt(7));
        QCOMPARE(pictures.length.size(), QSize(50, 30));
    }
};

QTEST_MAIN(TestGraphPictures)
#include "tst_graphpictures.moc"
