// The own line drawer against Qt's raster painter, pixel for pixel: random polylines, hand-picked
// lines and the bitmap formats a canvas can draw into.

#include "render/Canvas.h"
#include "render/ImageRows.h"
#include "render/ScanLineDrawer.h"

#include <QPainter>
#include <QtTest>

#include <optional>
#include <random>

using namespace kv;

namespace {

const QColor BLUE(0, 0, 255);
const QColor RED(255, 0, 0);
// Blue and red use only 0 and 255 per channel. Silver's 192 lies between, so it also shows how a
// value is scaled or rounded in the narrower formats.
const QColor SILVER(192, 192, 192);

QImage blank(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    // A new QImage holds uninitialised memory. Without the fill, two blanks could differ in pixels
    // that no line touches.
    image.fill(Qt::white);
    return image;
}

QPen canvasPen(const QColor& colour, int width)
{
    // The flat cap ends a wide line at its end points. QPen's default square cap would carry it
    // half a width further at both ends.
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

// The lines as the canvas stroked them before it had its own drawer: all in one painter call.
void paintLines(QImage& image, const QList<QLine>& lines, const QColor& colour, int width)
{
    // The painter is local, so it has finished with the image by the time the caller compares it.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(canvasPen(colour, width));
    painter.drawLines(lines);
}

// Each line in a painter call of its own. Within one call the painter carries a one-pixel line's
// direction over to the next line, which the drawer does not: it draws every line as if alone.
void paintEach(QImage& image, const QList<QLine>& lines, const QColor& colour, int width)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(canvasPen(colour, width));
    for (const QLine& line : lines)
        painter.drawLines(QList<QLine>{line});
}

// The painter's way for the drawer's lines: wide ones together, one-pixel ones each alone.
void paintAsDrawn(QImage& image, const QList<QLine>& lines, const QColor& colour, int width)
{
    if (width == 1)
        paintEach(image, lines, colour, width);
    else
        paintLines(image, lines, colour, width);
}

// The lines through the own drawer, the wide ones it declines through the painter. Returns how
// many it drew itself.
int drawLines(QImage& image, const QList<QLine>& lines, const QColor& colour, int width)
{
    const std::optional<PixelRows> rows = pixelRows(image);
    const std::optional<PixelBytes> pixel = penPixel(image.format(), colour);
    // Both optionals are dereferenced below, so an empty one must stop here; qFatal does not
    // return. compareDrawers passes only Format_RGB32 and opaque blue.
    if (!rows || !pixel)
        qFatal("the drawer cannot write into this image");
    ScanLineDrawer drawer(*rows, *pixel);
    QList<QLine> declined;
    for (const QLine& line : lines) {
        // Only wide lines can be declined. For width 1 the returned count is therefore the number
        // of lines given.
        if (width == 1)
            drawer.drawThinLine(line.x1(), line.y1(), line.x2(), line.y2());
        else if (!drawer.drawWideLine(line.x1(), line.y1(), line.x2(), line.y2(), width))
            declined.append(line);
    }
    // Declined lines go on after all the others, out of their original order. That changes no
    // pixel, since every line here has the same opaque colour.
    if (!declined.isEmpty())
        paintLines(image, declined, colour, width);
    return int(lines.size() - declined.size());
}

// The first pixel where the two images differ, or an empty text.
QString firstDifference(const QImage& drawn, const QImage& painted)
{
    // Goes row by row, so "first" means topmost, then leftmost. The bounds come from `drawn`
    // alone, so both images must have the same size. pixel() gives 8 bits per channel and name()
    // leaves out alpha: a finer difference in RGBA64 yields an empty text, and a difference in
    // alpha alone shows two equal names.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != painted.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): drawer %3, painter %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(drawn.pixel(x, y)).name(), QColor(painted.pixel(x, y)).name());
    return QString();
}

QString lineText(const QLine& line)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2());
}

// Both drawers on the same lines; on a difference, the first segment that differs on its own.
QString compareDrawers(QSize size, const QList<QLine>& lines, int width, int* ownCount = nullptr)
{
    QImage drawn = blank(size);
    QImage painted = blank(size);
    const int own = drawLines(drawn, lines, BLUE, width);
    // Adds to the caller's number instead of setting it, so randomPolylines can sum over all its
    // polylines. Null means the count is not wanted.
    if (ownCount)
        *ownCount += own;
    paintAsDrawn(painted, lines, BLUE, width);
    if (drawn == painted)
        return QString();
    // The full pictures differ, so each segment is drawn again on a fresh pair of blanks, where no
    // neighbour can cover up its pixels. This slow path runs only after a mismatch.
    for (const QLine& line : lines) {
        QImage one = blank(size);
        QImage reference = blank(size);
        drawLines(one, {line}, BLUE, width);
        paintAsDrawn(reference, {line}, BLUE, width);
        const QString difference = firstDifference(one, reference);
        if (!difference.isEmpty())
            return QStringLiteral("segment %1, %2").arg(lineText(line), difference);
    }
    // Reached when every segment matches alone, so the difference arises only from drawing them
    // together. The pixel named then comes from the full pictures.
    return QStringLiteral("only together: %1").arg(firstDifference(drawn, painted));
}

// Joins neighbouring points: n points give n - 1 lines, each starting where the one before ended.
// An empty polygon gives no lines.
QList<QLine> segments(const QPolygon& points)
{
    QList<QLine> lines;
    for (qsizetype i = 1; i < points.size(); ++i)
        lines.append(QLine(points[i - 1], points[i]));
    // A single point has no neighbour to join, so it becomes a line of no length. The "no length"
    // row relies on this.
    if (points.size() == 1)
        lines.append(QLine(points[0], points[0]));
    return lines;
}

} // namespace

// Qt Test runs each slot once per row of the table its _data twin fills, or once if it has none.
// randomPolylines and handPickedLines set ScanLineDrawer against the painter through
// compareDrawers; canvasFormats and canvasKeepsThePaintersCorners go through Canvas and expect the
// pixels of paintLines.
class TestScanLineDrawer : public QObject
{
    Q_OBJECT
private slots:
    void randomPolylines_data()
    {
        // The column names and types must match the QFETCH lines in randomPolylines, as Qt looks
        // them up by name at run time.
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("reach");  // how far points go past the bitmap's edges
        QTest::addColumn<int>("inside"); // points inside the wide lines' margin, of 8
        QTest::addColumn<int>("count");
        QTest::addColumn<uint>("seed");
        const QSize small(64, 48);
        const QSize page(988, 589);
        QTest::newRow("1 px, small, near") << 1 << small << 40 << 4 << 3000 << 1u;
        QTest::newRow("1 px, small, far") << 1 << small << 5000 << 4 << 3000 << 2u;
        // Here points lie up to 16,777,216 pixels past the edges, so a line may cross the 64 by 48
        // bitmap with only a tiny part of its length.
        QTest::newRow("1 px, small, clamped") << 1 << small << (1 << 24) << 4 << 2000 << 3u;
        QTest::newRow("1 px, page") << 1 << page << 300 << 6 << 300 << 4u;
        QTest::newRow("1 px, tall narrow") << 1 << QSize(7, 300) << 50 << 4 << 1000 << 5u;
        // With 8 of 8 points inside, the branch that uses `reach` is not taken, so its 0 has no
        // effect.
        QTest::newRow("2 px, small, inside") << 2 << small << 0 << 8 << 4000 << 6u;
        QTest::newRow("2 px, small, near") << 2 << small << 40 << 4 << 2000 << 7u;
        QTest::newRow("2 px, small, clamped") << 2 << small << (1 << 24) << 4 << 1000 << 8u;
        QTest::newRow("2 px, page, inside") << 2 << page << 0 << 8 << 300 << 9u;
        QTest::newRow("3 px, small, inside") << 3 << small << 0 << 8 << 3000 << 10u;
        QTest::newRow("3 px, small, near") << 3 << small << 40 << 4 << 1000 << 11u;
    }
    void randomPolylines()
    {
        QFETCH(int, width);
        QFETCH(QSize, size);
        QFETCH(int, reach);
        QFETCH(int, inside);
        QFETCH(int, count);
        QFETCH(uint, seed);
        // The fixed seed lets a failing row be run again with the same polylines. Another standard
        // library may turn the same seed into other points, since the standard does not fix how
        // uniform_int_distribution works.
        std::mt19937 random(seed);
        const auto below = [&](int n) { return int(random() % unsigned(n)); };
        // Both ends are included, unlike `below`, which stops at n - 1.
        const auto between = [&](int low, int high) {
            return int(std::uniform_int_distribution<std::int64_t>(low, high)(random));
        };
        // Inside points run from margin to size - margin, both included. With margin 0 on a
        // 64-pixel width x can be 64, one past the last column, so even "inside" thin lines touch
        // the edge.
        const int margin = width == 1 ? 0 : ScanLineDrawer::wideLineMargin(width);
        int own = 0;
        int total = 0;
        for (int n = 0; n < count; ++n) {
            QPolygon points;
            // 2 to 11 points, so 1 to 10 lines per polyline.
            const int length = 2 + below(10);
            for (int k = 0; k < length; ++k) {
                QPoint p;
                if (below(8) < inside)
                    p = QPoint(between(margin, size.width() - margin),
                               between(margin, size.height() - margin));
                else
                    p = QPoint(between(-reach, size.width() + reach), between(-reach, size.height() + reach));
                // Now and then a step of no length, a level or upright one, or a diagonal.
                if (k > 0) {
                    // Needs an earlier point, hence the k > 0 above; last() must not be called on
                    // an empty polygon.
                    const QPoint last = points.last();
                    QPoint q = p;
                    // Cases 0 to 3 come up once in ten each; the other six leave the random point
                    // as it is.
                    switch (below(10)) {
                    case 0:
                        q = last;
                        break;
                    case 1:
                        q.setY(last.y());
                        break;
                    case 2:
                        q.setX(last.x());
                        break;
                    case 3:
                        // Makes the rise equal the run, up or down. From (10, 20) with p.x = 25
                        // the run is 15, so y becomes 35 or 5.
                        q.setY(last.y() + (p.x() - last.x()) * (below(2) ? 1 : -1));
                        break;
                    default:
                        break;
                    }
                    // Where all points must stay inside, a diagonal that leaves the margin is
                    // dropped and p kept, or the drawer might decline the line and the count at
                    // the end would fall short. Only y needs the check: x comes from p or the last
                    // point, both already inside.
                    if (inside < 8 || (q.y() >= margin && q.y() <= size.height() - margin))
                        p = q;
                }
                points << p;
            }
            const QList<QLine> lines = segments(points);
            total += int(lines.size());
            const QString difference = compareDrawers(size, lines, width, &own);
            if (!difference.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, polyline %2, width %3, bitmap %4 x %5: %6")
                                     .arg(seed)
                                     .arg(n)
                                     .arg(width)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(difference)));
        }
        // The drawer itself took the lines, not the painter behind it.
        if (inside == 8 || width == 1)
            QCOMPARE(own, total);
    }

    void handPickedLines_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPolygon>("points");
        const QSize box(40, 30);
        QTest::newRow("level, rightward") << box << QPolygon({{5, 10}, {30, 10}});
        QTest::newRow("level, leftward") << box << QPolygon({{30, 10}, {5, 10}});
        QTest::newRow("upright, down") << box << QPolygon({{12, 4}, {12, 25}});
        QTest::newRow("upright, up") << box << QPolygon({{12, 25}, {12, 4}});
        QTest::newRow("diagonals") << box
                                   << QPolygon({{5, 5}, {25, 25}, {35, 15}, {15, 15}, {5, 25}, {15, 15}});
        // Spokes from the centre (30, 30) with offsets of 21 and 9 in every mix of sign and order.
        // Returning to the centre between tips draws all but the last spoke in both directions.
        QTest::newRow("eight octants") << QSize(60, 60)
                                       << QPolygon({{30, 30},
                                                    {51, 39},
                                                    {30, 30},
                                                    {39, 51},
                                                    {30, 30},
                                                    {21, 51},
                                                    {30, 30},
                                                    {9, 39},
                                                    {30, 30},
                                                    {9, 21},
                                                    {30, 30},
                                                    {21, 9},
                                                    {30, 30},
                                                    {39, 9},
                                                    {30, 30},
                                                    {51, 21}});
        QTest::newRow("no length") << box << QPolygon({{17, 11}});
        QTest::newRow("corners joined") << box << QPolygon({{6, 6}, {30, 6}, {30, 24}, {6, 24}, {6, 6}});
        QTest::newRow("turning back") << box << QPolygon({{5, 5}, {35, 20}, {5, 12}});
        QTest::newRow("one pixel long")
            << box << QPolygon({{10, 10}, {11, 10}, {11, 11}, {12, 13}, {13, 13}});
        QTest::newRow("out left and back") << box << QPolygon({{-10, 5}, {20, 25}, {-3, 29}});
        QTest::newRow("out top and bottom") << box << QPolygon({{8, -12}, {14, 41}, {33, -1}});
        QTest::newRow("out right") << box << QPolygon({{20, 3}, {47, 26}, {39, 29}});
        // The last column of the 40 by 30 box is 39 and the last row 29, so all four sides lie on
        // its outermost pixels.
        QTest::newRow("on the edges") << box << QPolygon({{0, 0}, {39, 0}, {39, 29}, {0, 29}, {0, 0}});
        // The first two segments stay above the bitmap and the third stays right of it, so no
        // pixel should change.
        QTest::newRow("wholly outside") << box << QPolygon({{-20, -5}, {-3, -30}, {60, -2}, {45, 50}});
        // The first line drops one row over 33,554,432 columns and is half-way, at 15.5, just at x
        // = 0. A small error in the arithmetic would move the step between rows 15 and 16.
        QTest::newRow("clamped far, level")
            << box << QPolygon({{-(1 << 24), 15}, {1 << 24, 16}, {-(1 << 24), 14}});
        QTest::newRow("clamped far, upright") << box << QPolygon({{20, -(1 << 24)}, {21, 1 << 24}});
        QTest::newRow("clamped far, slanted")
            << box << QPolygon({{-(1 << 24), -(1 << 24)}, {1 << 24, 1 << 24}, {-(1 << 24), 1 << 24}});
        // Wide lines whose sides pass exactly through pixel centres.
        QTest::newRow("exact sides 14:37") << QSize(60, 60) << QPolygon({{8, 8}, {22, 45}, {36, 8}});
        // The name gives run to rise: 63 - 5 = 58 across and 14 - 5 = 9 down, then 58 back and 9
        // down.
        QTest::newRow("exact sides 58:9") << QSize(70, 30) << QPolygon({{5, 5}, {63, 14}, {5, 23}});
        QTest::newRow("exact sides 46:14 and 37:14")
            << QSize(60, 40) << QPolygon({{5, 5}, {51, 19}, {14, 33}});
        QTest::newRow("a dot, as the wire map draws it") << box << QPolygon({{10, 10}, {15, 10}});
    }
    void handPickedLines()
    {
        QFETCH(QSize, size);
        QFETCH(QPolygon, points);
        // The first width that fails ends the row, so later widths are not tried. No count is
        // asked for: a wide line the drawer declines is painted on both sides and passes.
        for (const int width : {1, 2, 3}) {
            const QString difference = compareDrawers(size, segments(points), width);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("width %1: %2").arg(width).arg(difference)));
        }
    }

    void canvasFormats_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("RGB32") << QImage::Format_RGB32 << BLUE;
        QTest::newRow("ARGB32") << QImage::Format_ARGB32 << RED;
        QTest::newRow("ARGB32, premultiplied") << QImage::Format_ARGB32_Premultiplied << SILVER;
        // Blue in a format that stores red first: mixing up the channel order would paint red.
        QTest::newRow("RGBA8888") << QImage::Format_RGBA8888 << BLUE;
        QTest::newRow("RGB888") << QImage::Format_RGB888 << SILVER;
        // RGB16 has 5, 6 and 5 bits per channel, so the pen colour must lose its low bits just as
        // the painter's does.
        QTest::newRow("RGB16") << QImage::Format_RGB16 << SILVER;
        QTest::newRow("Grayscale8") << QImage::Format_Grayscale8 << SILVER;
        QTest::newRow("RGBA64") << QImage::Format_RGBA64 << RED;
        QTest::newRow("Mono, left to the painter") << QImage::Format_Mono << QColor(Qt::black);
        // With alpha 128 the result depends on what lies beneath, so a line drawn twice or in
        // another order would show.
        QTest::newRow("translucent, left to the painter") << QImage::Format_RGB32 << QColor(0, 0, 255, 128);
    }
    void canvasFormats()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QColor, colour);
        const QSize size(120, 80);
        std::mt19937 random(12);
        // Called with -20 to 140 and -20 to 100, it reaches 20 pixels past each side of the 120 by
        // 80 bitmap.
        const auto between = [&](int low, int high) {
            return int(std::uniform_int_distribution<int>(low, high)(random));
        };
        QImage drawn = blank(size, format);
        QImage painted = blank(size, format);
        {
            // The scope ends the canvas before the images are compared, so the result does not
            // depend on when it finishes drawing.
            Canvas canvas(drawn);
            for (const int width : {1, 2, 3}) {
                canvas.setPen(colour, width);
                QList<QLine> lines;
                QPoint from(between(-20, 140), between(-20, 100));
                canvas.moveTo(from.x(), from.y());
                for (int k = 0; k < 40; ++k) {
                    const QPoint to(between(-20, 140), between(-20, 100));
                    canvas.lineTo(to.x(), to.y());
                    // The canvas still gets the lineTo of no length, but the expected picture
                    // leaves it out: such a step must add no pixels.
                    if (to != from)
                        lines.append(QLine(from, to));
                    from = to;
                }
                // One call for the whole polyline, even at width 1, because the painter's joins
                // between thin lines are expected of the canvas too. Painting after each width
                // keeps the order of overlaps the same on both sides.
                paintLines(painted, lines, colour, width);
            }
            // Lone one-pixel lines, as the frames draw their ticks: each stroked on its own.
            for (int k = 0; k < 30; ++k) {
                // Black for even k, the row's colour for odd, so the pen colour changes between
                // neighbouring lines except in the Mono row, which is black already.
                const QColor pen = k % 2 ? colour : QColor(Qt::black);
                const QLine line(between(-20, 140), between(-20, 100), between(-20, 140), between(-20, 100));
                canvas.setPen(pen, 1);
                canvas.moveTo(line.x1(), line.y1());
                canvas.lineTo(line.x2(), line.y2());
                if (line.p1() != line.p2())
                    paintLines(painted, {line}, pen, 1);
            }
        }
        QVERIFY2(drawn == painted, qPrintable(firstDifference(drawn, painted)));
    }

    // A one-pixel polyline keeps the pixels the painter gives it when it strokes all its lines in
    // one call: here the corner at (35, 15), which neither line has alone.
    void canvasKeepsThePaintersCorners()
    {
        const QSize size(40, 30);
        QImage drawn = blank(size);
        {
            Canvas canvas(drawn);
            canvas.setPen(BLUE, 1);
            canvas.moveTo(25, 25);
            canvas.lineTo(35, 15);
            canvas.lineTo(15, 15);
        }
        QImage painted = blank(size);
        paintLines(painted, {QLine(25, 25, 35, 15), QLine(35, 15, 15, 15)}, BLUE, 1);
        // Checked on its own because the comparison below would also hold if both pictures lacked
        // the corner.
        QCOMPARE(drawn.pixel(35, 15), BLUE.rgb());
        QVERIFY2(drawn == painted, qPrintable(firstDifference(drawn, painted)));
    }
};

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestScanLineDrawer)
#include "tst_scanlinedrawer.moc"
