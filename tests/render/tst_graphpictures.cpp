#include "model/MeasurementRecord.h"
#include "model/Standards.h"
#include "model/WireMapFaults.h"
#include "present/GraphGeometry.h"
#include "render/Canvas.h"
#include "render/DetailedPlot.h"
#include "render/GraphPictures.h"
#include "render/Presenter.h"
#include "texts/TextTables.h"

#include <QPainter>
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

GraphSizes sizes(int width, int height)
{
    const QSize size(width, height);
    return GraphSizes{size, size, size, size, height};
}

GraphPictures cleared(int width, int height, Language language = Language::English)
{
    GraphPictures pictures;
    clearGraphs(pictures, sizes(width, height), interfaceTexts(language));
    return pictures;
}

// A record with a wire map that joins nothing: every entry 0.
MeasurementRecord wireMapRecord()
{
    MeasurementRecord r;
    r.flags = FLAG_WIREMAP;
    r.editValues().wireMap.fill(0);
    return r;
}

void draw(GraphPictures& pictures, const MeasurementRecord& r, int standard = 0)
{
    drawGraphs(pictures, pictures.length.height(), r, standardAt(standard));
}

bool anyOf(const QImage& image, QRect area, QRgb colour)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// Text is drawn smoothed: its glyphs are dark rather than black.
bool anyDark(const QImage& image, QRect area)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

// Leftmost column in the area that is not white, or -1.
int firstInk(const QImage& image, QRect area)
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
        QImage image = Canvas::newBitmap(QSize(40, 30));
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QCOMPARE(image.logicalDpiX(), 96);
        {
            Canvas c(image);
            c.setPen(QColor(BLACK), 1);
            c.moveTo(2, 2);
            c.lineTo(10, 2); // columns 2 to 9
            c.lineTo(10, 8); // rows 2 to 7: the corner is drawn once, the end left out
            c.setPen(QColor(BLUE), 1);
            c.rectangle(20, 10, 30, 20); // outline on columns 20 and 29, rows 10 and 19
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
        QImage image = Canvas::newBitmap(QSize(120, 40));
        image.fill(Qt::red);
        {
            Canvas c(image);
            c.rectangle(0, 0, 60, 40);
            c.setPenColour(QColor(BLUE));
            c.textOut(70, 5, QStringLiteral("290"));
            QVERIFY(c.textWidth(QStringLiteral("290")) > 10);
        }
        QCOMPARE(image.pixel(30, 20), WHITE); // the brush fills the inside
        QCOMPARE(image.pixel(0, 0), BLACK);
        // The text's box starts at (70, 5) and is filled with the brush behind black glyphs.
        QCOMPARE(image.pixel(70, 5), WHITE);
        QCOMPARE(image.pixel(69, 5), RED);
        QCOMPARE(image.pixel(70, 4), RED);
        QVERIFY(anyDark(image, QRect(70, 5, 30, 14)));
        QVERIFY(!anyOf(image, QRect(70, 5, 30, 14), BLUE));
    }

    void nullPictureTakesNoDrawing()
    {
        GraphPictures pictures = cleared(0, 0);
        QVERIFY(pictures.wireMap.isNull());
        MeasurementRecord r = wireMapRecord();
        r.flags = FLAG_WIREMAP | FLAG_LENGTH | FLAG_NEXT | FLAG_ATTENUATION;
        drawGraphs(pictures, 0, r, standardAt(0));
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
        const GraphPictures pictures = cleared(w, height);
        const StripGeometry s(height);
        for (const QImage* image : {&pictures.length, &pictures.next, &pictures.attenuation}) {
            QCOMPARE(image->size(), QSize(w, height));
            QCOMPARE(image->pixel(0, 0), qRgb(127, 157, 185));
            QCOMPARE(image->pixel(w - 1, height - 1), qRgb(127, 157, 185));
            for (int i = 0; i < PAIR_COUNT; ++i) {
                if (s.bottom(i) >= height)
                    break;
                QCOMPARE(image->pixel(30, s.top(i)), BLACK);
                QCOMPARE(image->pixel(w - 30, s.bottom(i)), BLACK);
                QCOMPARE(image->pixel(w - 29, s.bottom(i)), WHITE);
                QCOMPARE(image->pixel(29, s.bottom(i)), WHITE);
            }
        }
        // The first distance tick: column 41, from just below the top edge to just above the bottom.
        if (s.b > 1) {
            QCOMPARE(pictures.length.pixel(41, s.top(0) + 1), SILVER);
            QCOMPARE(pictures.length.pixel(41, s.bottom(0) - 1), SILVER);
        }
        QCOMPARE(pictures.length.pixel(41, s.top(0)), BLACK);
        QCOMPARE(pictures.length.pixel(41, s.bottom(0)), BLACK);
        // Its label "10" begins at column 37 below the strip.
        const int ink = firstInk(pictures.length, QRect(31, s.bottom(0) + 2, 30, 8));
        QVERIFY2(ink >= 37 && ink <= 39, qPrintable(QString::number(ink)));
    }

    void decibelGrid()
    {
        const GraphPictures pictures = cleared(1060, 600);
        const StripGeometry s(600);
        for (const QImage* image : {&pictures.next, &pictures.attenuation}) {
            // -10 dB: 60 dB above the bottom edge; -60 dB: 10 dB above it.
            QCOMPARE(image->pixel(31, truncPixel(s.gridY(0, 60))), SILVER);
            QCOMPARE(image->pixel(1029, truncPixel(s.gridY(0, 10))), SILVER);
            QCOMPARE(image->pixel(1030, truncPixel(s.gridY(0, 10))), BLACK);
            // 10 MHz ticks every 50 pixels.
            QCOMPARE(image->pixel(80, s.top(2) + 1), SILVER);
            QCOMPARE(image->pixel(980, s.bottom(2) - 1), SILVER);
            QCOMPARE(image->pixel(1030, s.top(3) + 1), BLACK);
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
        GraphPictures pictures = cleared(w, height);
        for (bool plotted : {false, true}) {
            if (plotted)
                draw(pictures, wireMapRecord());
            const QImage& image = pictures.wireMap;
            for (int row = 20; row <= 230 && row < height; row += 30) {
                QCOMPARE(image.pixel(30, row), BLUE);
                QCOMPARE(image.pixel(w - 31, row), BLUE);
                QCOMPARE(image.pixel(w - 30, row), WHITE);
                QCOMPARE(image.pixel(200, row + 5), WHITE);
                QVERIFY(anyDark(image, QRect(10, row - 6, 10, 12))); // its number
            }
            QCOMPARE(image.pixel(0, 0), qRgb(127, 157, 185));
            if (height > 260)
                QVERIFY(!anyOf(image, QRect(1, 240, w - 2, height - 241), BLUE));
        }
    }

    void wireConnection()
    {
        GraphPictures pictures = cleared(401, 600);
        MeasurementRecord r = wireMapRecord();
        r.editValues().wireMap[0 * 8 + 1] = 100;
        r.editValues().wireMap[1 * 8 + 0] = 100;
        draw(pictures, r);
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
        GraphPictures pictures = cleared(401, 600);
        MeasurementRecord r = wireMapRecord();
        r.editValues().wireMap[2 * 8 + 2] = std::uint8_t(diagonal);
        r.editValues().wireMap[0 * 8 + 2] = std::uint8_t(above);
        draw(pictures, r);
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
        GraphPictures pictures = cleared(401, 600);
        MeasurementRecord first = wireMapRecord();
        for (int m = 0; m < 7; ++m)
            first.editValues().wireMap[m * 8 + m + 1] = 100; // a connector down from every wire to the next
        first.editValues().wireMap[7 * 8 + 7] = 255;
        draw(pictures, first);
        QCOMPARE(pictures.wireMap.pixel(60, 35), BLUE);
        QCOMPARE(pictures.wireMap.pixel(240, 232), BLUE); // the last dot, below wire 8
        MeasurementRecord second = wireMapRecord();
        second.editValues().wireMap[3 * 8 + 3] = 255;
        draw(pictures, second);
        QCOMPARE(pictures.wireMap.pixel(60, 35), WHITE);
        QCOMPARE(pictures.wireMap.pixel(160, 110), WHITE); // wire 4's gap
        // Nothing of the first record is left: the picture is the second one's alone.
        GraphPictures alone = cleared(401, 600);
        draw(alone, second);
        QCOMPARE(pictures.wireMap, alone.wireMap);
        MeasurementRecord noWireMap = second;
        noWireMap.flags = FLAG_LENGTH;
        noWireMap.editValues().wireMap.fill(0);
        draw(pictures, noWireMap);
        QCOMPARE(pictures.wireMap.pixel(160, 110), WHITE);
    }

    void onlyFlaggedPicturesChange()
    {
        const GraphPictures empty = cleared(401, 600);
        GraphPictures pictures = empty;
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_NEXT_PASS;
        r.editValues().lengths.fill(100);
        draw(pictures, r);
        QVERIFY(pictures.next != empty.next);
        QCOMPARE(pictures.wireMap, empty.wireMap);
        QCOMPARE(pictures.length, empty.length);
        QCOMPARE(pictures.attenuation, empty.attenuation);
    }

    void nextSamplesAreClamped()
    {
        GraphPictures pictures = cleared(1060, 600);
        const StripGeometry s(600);
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_ATTENUATION;
        for (int p = 0; p < PAIR_COUNT; ++p) {
            r.editValues().next[p].fill(p % 2 ? -90 : 5);
            r.editValues().attenuation[p].fill(p % 2 ? -90 : 5);
        }
        draw(pictures, r, 2); // cat 3: its limits stay left of column 300
        for (const QImage* image : {&pictures.next, &pictures.attenuation}) {
            // 5 lies on the top edge, -90 on the bottom edge; nothing outside the strip.
            QCOMPARE(image->pixel(500, s.top(0)), BLUE);
            QCOMPARE(image->pixel(500, s.top(0) - 3), WHITE);
            QCOMPARE(image->pixel(500, s.bottom(1)), BLUE);
            QCOMPARE(image->pixel(500, s.bottom(1) + 2), WHITE);
            QCOMPARE(image->pixel(500, s.bottom(0)), BLACK);
            // The curves run from column 31 to the last sample at column 1021.
            QCOMPARE(image->pixel(1020, s.top(2)), BLUE);
            QCOMPARE(image->pixel(1022, s.top(2)), BLACK);
        }
    }

    void firstLimitSegments()
    {
        GraphPictures pictures = cleared(1060, 600);
        const StripGeometry s(600);
        MeasurementRecord r;
        r.flags = FLAG_NEXT | FLAG_ATTENUATION;
        // Curves on the top edge of the NEXT strips, the bottom edge of the attenuation strips.
        for (int p = 0; p < PAIR_COUNT; ++p)
            r.editValues().attenuation[p].fill(-70);
        draw(pictures, r);
        // Standard 0, 1 MHz at column 36: NEXT from the lower left corner up to -65.3 dB,
        // attenuation from the upper left corner down to -2.0 dB doubled.
        for (int p = 0; p < PAIR_COUNT; ++p) {
            QCOMPARE(pictures.next.pixel(31, s.bottom(p) - 1), RED);
            QCOMPARE(pictures.next.pixel(36, s.top(p) + 107), RED);
            QVERIFY(anyOf(pictures.next, QRect(33, s.top(p) + 110, 2, 3), RED));
            QCOMPARE(pictures.attenuation.pixel(31, s.top(p) + 1), RED);
            QCOMPARE(pictures.attenuation.pixel(36, s.top(p) + 4 * s.b / 70), RED);
        }
        // Further points: 100 MHz at column 531, -35.3 dB and -22.0 dB doubled.
        QCOMPARE(pictures.next.pixel(530, s.top(0) + int(35.3 * 115 / 70)), RED);
        QCOMPARE(pictures.attenuation.pixel(530, s.top(0) + 44 * 115 / 70), RED);
        QVERIFY(!anyOf(pictures.next, QRect(533, s.top(0) + 1, 490, s.b - 1), RED));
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
        GraphPictures pictures = cleared(401, 600);
        MeasurementRecord r;
        r.flags = FLAG_LENGTH;
        r.velocityFactor = velocityFactor;
        r.editValues().lengthTrace[0].fill(64); // a quarter of the strip above its bottom edge: row 106
        r.editValues().lengths = {-1000, -1000, -1000, -1000}; // markers off to the left
        draw(pictures, r);
        const QImage& image = pictures.length;
        QCOMPARE(image.pixel(30, 106), BLUE);
        QCOMPARE(image.pixel(lastColumn, 106), BLUE);
        QCOMPARE(image.pixel(lastColumn + 2, 106), WHITE);
        QVERIFY(!anyOf(image, QRect(372, 20, 29, 116), BLUE));
        // A sample of -128 half a strip below the bottom edge.
        r.editValues().lengthTrace[0].fill(-128);
        draw(pictures, r);
        QCOMPARE(image.pixel(100, 135 + 57), BLUE);
    }

    void lengthMarkers()
    {
        GraphPictures pictures = cleared(1060, 600);
        const StripGeometry s(600);
        MeasurementRecord r;
        r.flags = FLAG_LENGTH;
        r.editValues().lengths = {500, 0, 200, std::numeric_limits<float>::quiet_NaN()};
        draw(pictures, r);
        const QImage& image = pictures.length;
        // 500 m is shown at 302 m (column 1029), 0 m on the left edge, 200 m at column 691.
        QCOMPARE(image.pixel(1029, s.top(0)), RED);
        QCOMPARE(image.pixel(1029, s.bottom(0) - 1), RED);
        QCOMPARE(image.pixel(1029, s.bottom(0)), BLACK);
        QCOMPARE(image.pixel(30, s.top(1) + 50), RED);
        QCOMPARE(image.pixel(691, s.top(2) + 50), RED);
        // A length that is not a number has no marker.
        QVERIFY(!anyOf(image, QRect(0, s.top(3), 1060, s.b), RED));
    }

    void fileNodeCurvesLieOnTop()
    {
        GraphPictures pictures = cleared(401, 600);
        const StripGeometry s(600);
        for (const int value : {-10, -30, -50}) {
            MeasurementRecord r;
            r.flags = FLAG_NEXT | FLAG_LENGTH;
            r.editValues().next[0].fill(std::int8_t(value));
            r.editValues().lengths.fill(float(-value));
            draw(pictures, r);
        }
        for (const int value : {-10, -30, -50}) {
            QCOMPARE(pictures.next.pixel(300, truncPixel(s.decibelY(0, value))), BLUE);
            const int x = PlotMapping(401, 600).lengthMarkerX(-value);
            QCOMPARE(pictures.length.pixel(x, s.top(0) + 5), RED);
        }
    }

    void brokenValuesDrawWithoutHarm()
    {
        GraphPictures pictures = cleared(50, 30); // narrower than its margins
        MeasurementRecord r;
        r.flags = 0xFFFFFFFF;
        r.velocityFactor = std::numeric_limits<double>::quiet_NaN();
        r.editValues().lengths = {std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
                                  -0.0f};
        r.editValues().wireMap.fill(255);
        for (auto& trace : r.editValues().lengthTrace)
            trace.fill(-128);
        drawGraphs(pictures, 30, r, standardAt(1));
        drawGraphs(pictures, -5, r, standardAt(7));
        QCOMPARE(pictures.length.size(), QSize(50, 30));
    }

    // On a high-density screen every line and letter has that many pixels to each of the
    // picture's: the picture of the same record at ratio r is the one at ratio 1 drawn r times finer.
    void drawnAtTheScreensPixelRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("ratio 2") << 2.0;
        QTest::newRow("ratio 3") << 3.0;
    }
    void drawnAtTheScreensPixelRatio()
    {
        QFETCH(double, ratio);
        const int r = int(ratio);
        const QSize size(401, 600);
        MeasurementRecord record;
        record.flags = FLAG_NEXT;
        for (auto& pair : record.editValues().next)
            pair.fill(-60); // far below the limit line
        const InterfaceTexts texts = interfaceTexts(Language::English);
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            pictures[i] = emptyPicture(PictureKind::Next, size, size.height(), texts, i == 0 ? 1 : ratio);
            plotRecord(pictures[i], PictureKind::Next, size.height(), record, standardAt(0));
        }
        const QImage& fine = pictures[1];
        QCOMPARE(fine.size(), size * r);
        QCOMPARE(fine.devicePixelRatio(), ratio);

        // The strip's top edge: one row at ratio 1, r rows at ratio r, white on both sides.
        const StripGeometry strips(size.height());
        const int top = strips.top(0);
        QCOMPARE(QColor(pictures[0].pixel(35, top)).rgb(), BLACK);
        for (int y = r * top - 1; y <= r * top + r; ++y)
            QCOMPARE(fine.pixel(r * 35, y), y < r * top || y >= r * top + r ? WHITE : BLACK);

        // The curve, two pixels wide: 2r rows of blue in a column.
        const auto blueRows = [](const QImage& image, int x) {
            int rows = 0;
            for (int y = 0; y < image.height(); ++y)
                rows += image.pixel(x, y) == BLUE;
            return rows;
        };
        QCOMPARE(blueRows(pictures[0], 200), 4 * 2);
        QCOMPARE(blueRows(fine, r * 200), 4 * 2 * r);

        // A caption's letters are r times as tall, not blown up from the small ones.
        const auto inkHeight = [](const QImage& image, QRect area) {
            int first = -1, last = -1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (anyDark(image, QRect(area.left(), y, area.width(), 1)))
                    last = (first < 0 ? first = y : y);
            return last - first + 1;
        };
        const int coarse = inkHeight(pictures[0], QRect(0, top - 14, size.width(), 14));
        const int sharp = inkHeight(fine, QRect(0, r * (top - 14), r * size.width(), r * 14));
        QVERIFY2(coarse > 2 && qAbs(sharp - r * coarse) <= r,
                 qPrintable(QStringLiteral("%1 %2").arg(coarse).arg(sharp)));
    }

    // The detailed plots of a file node: every report's curves translucent, those of a report that
    // failed in red, the limit line in black on top; one report alone keeps the red limit line.
    void detailedPlotsOfAFileNode_data()
    {
        QTest::addColumn<QList<bool>>("failing");
        QTest::addColumn<bool>("red");
        QTest::newRow("one passing report: its red limit line") << QList<bool>{false} << true;
        QTest::newRow("two passing reports: no red") << QList<bool>{false, false} << false;
        QTest::newRow("one of two failing: red curves") << QList<bool>{false, true} << true;
    }
    void detailedPlotsOfAFileNode()
    {
        QFETCH(QList<bool>, failing);
        QFETCH(bool, red);
        std::vector<MeasurementRecord> records(std::size_t(failing.size()));
        std::vector<ShownReport> reports;
        for (std::size_t i = 0; i < records.size(); ++i) {
            MeasurementRecord& r = records[i];
            r.flags = FLAG_NEXT | FLAG_ATTENUATION;
            for (int p = 0; p < PAIR_COUNT; ++p) {
                r.editValues().next[p].fill(
                    std::int8_t(failing[qsizetype(i)] ? -10 : -65)); // -10 dB: far over the limit
                r.editValues().attenuation[p].fill(0);
            }
            reports.push_back({"job.txt", "№" + std::to_string(i + 1), &r, 0, false, {}});
        }
        for (MeasurementRecord& record : records)
            evaluateRecord(record, Evaluation{&standardAt(0), true});
        const Presenter presenter(shownList(reports), Evaluation{&standardAt(0), true},
                                  interfaceTexts(Language::English), ".");
        const QImage image = presenter.detailedPicture(PictureKind::Next, QSize(500, 400), 2,
                                                       detailedPlotTexts(Language::English));
        QCOMPARE(image.size(), QSize(1000, 800));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        int reddish = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                reddish += c.red() > 150 && c.green() < 120 && c.blue() < 120 && c.red() - c.green() > 80;
            }
        QVERIFY2((reddish > 50) == red, qPrintable(QString::number(reddish)));
    }

    // The detailed wire map: near-end pins left, far-end pins right, a line for each connection; the
    // lines of a fault red and the fault named; a correct map has no red at all.
    void detailedWireMap_data()
    {
        QTest::addColumn<QList<int>>("connections"); // near-end, far-end wire pairs from 1
        QTest::addColumn<bool>("red");
        QList<int> straight;
        for (int w = 1; w <= 8; ++w)
            straight << w << w;
        QTest::newRow("correct") << straight << false;
        QList<int> reversed = straight;
        reversed[4] = 3; // 3 reaches 6's far end and 6 reaches 3's
        reversed[5] = 6;
        reversed[10] = 6;
        reversed[11] = 3;
        QTest::newRow("reversed pair 3-6") << reversed << true;
        QTest::newRow("open 4") << (straight.mid(0, 6) + straight.mid(8)) << true;
    }
    void detailedWireMap()
    {
        QFETCH(QList<int>, connections);
        QFETCH(bool, red);
        MeasurementRecord record;
        record.flags = FLAG_WIREMAP;
        record.editValues().wireMap.fill(0);
        for (qsizetype i = 0; i + 1 < connections.size(); i += 2)
            record.editValues().wireMap[std::size_t((connections[i] - 1) * 8 + connections[i + 1] - 1)] = 100;
        const std::vector<WireFault> faults = wireMapFaults(record.values().wireMap, true);
        QCOMPARE(faults.empty(), !red);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            drawDetailedPlot(painter, QRectF(0, 0, 400, 300), PictureKind::WireMap, record, standardAt(0),
                             RecordMargins{}, faults, detailedPlotTexts(Language::English), ".");
        }
        int reddish = 0;
        int bluish = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                reddish += c.red() > 150 && c.green() < 120 && c.blue() < 120;
                bluish += c.blue() > 150 && c.red() < 120 && c.green() < 120;
            }
        QVERIFY2((reddish > 30) == red, qPrintable(QString::number(reddish)));
        QVERIFY(bluish > 300); // the straight wires, from pin to pin
    }
};

QTEST_MAIN(TestGraphPictures)
#include "tst_graphpictures.moc"
