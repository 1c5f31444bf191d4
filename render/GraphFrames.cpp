/*
 * Builds the empty background images of the measurement pictures, onto which curves and
 * connections can be drawn later. Each frame function creates a bitmap, opens a Canvas on it,
 * draws the border and then its own scale. The length and decibel frames share stripFrame and pass
 * it a lambda that draws the scale of one strip. Pen, brush and font are state of the canvas, so
 * the order of the calls decides how each part looks.
 */
#include "render/GraphFrames.h"

#include "present/GraphGeometry.h"
#include "render/Canvas.h"

#include <algorithm>

namespace kv {

namespace {

QString number(int n)
{
    return QString::number(n);
}

void drawStripOutline(Canvas& canvas, const StripGeometry& strips, int i)
{
    canvas.setPen(STRIP_COLOUR, 1);
    canvas.setBrushWhite();
    canvas.rectangle(STRIP_LEFT, strips.top(i), canvas.width() - STRIP_MARGIN + 1, strips.bottom(i) + 1);
}

// A tick across the strip with its label below it.
void drawTick(Canvas& canvas, const StripGeometry& strips, int i, double x, int label)
{
    canvas.moveTo(truncPixel(x), strips.top(i) + 1);
    canvas.lineTo(truncPixel(x), strips.bottom(i));
    canvas.textOut(truncPixel(x - 4), strips.bottom(i) + 2, number(label));
}

void drawCaption(Canvas& canvas, const StripGeometry& strips, int i, const std::string& caption)
{
    // Centring measures the text in the canvas's current font, so the font size must be set before
    // this is called, as stripFrame does.
    const QString text = QString::fromStdString(caption);
    canvas.textOut((canvas.width() - canvas.textWidth(text)) / 2, strips.top(i) - 14, text);
}

} // namespace

void drawBorder(Canvas& canvas)
{
    canvas.setPenColour(BORDER_COLOUR);
    canvas.setBrushWhite();
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
}

void eraseWireMap(Canvas& canvas)
{
    // Lowest row of the last wire's line, its connector dots (three pixels wide, from one row below
    // the line) and its number.
    const int lastRow = 20 + 30 * 7;
    // The last wire's line lies at row 230 and its number starts 6 above it, at 224. With text 10
    // high the number reaches 234, beyond the 233 of the dots, so the band is 235 rows. A larger
    // font makes it grow.
    const int band = std::max(lastRow + 3, lastRow - 6 + canvas.textHeight()) + 1;
    canvas.setPenColour(BORDER_COLOUR);
    canvas.setBrushWhite();
    // The band is cut to the picture's height if that is smaller. Filling it also wipes the border
    // along the top and upper sides, so the outline has to be drawn again afterwards.
    canvas.fill(0, 0, canvas.width(), std::min(band, canvas.height()));
    canvas.outline(0, 0, canvas.width(), canvas.height());
}

void drawWireLines(Canvas& canvas)
{
    canvas.setPen(CURVE_COLOUR, 2);
    canvas.setBrushWhite();
    for (int w = 0; w < 8; ++w) {
        canvas.moveTo(STRIP_LEFT, 20 + 30 * w);
        canvas.lineTo(canvas.width() - STRIP_MARGIN, 20 + 30 * w);
        canvas.textOut(10, 14 + 30 * w, number(w + 1));
    }
}

QImage wireMapFrame(QSize size, double pixelRatio)
{
    QImage image = Canvas::newBitmap(size, pixelRatio);
    Canvas canvas(image);
    canvas.setPenWidth(1);
    drawBorder(canvas);
    drawWireLines(canvas);
    return image;
}

namespace {

// A frame of four strips: for each, its outline, then its scale in silver at the label size, then
// its caption in the same size.
template <typename DrawScale>
QImage stripFrame(QSize size, double pixelRatio, int pageHeight, const PairCaptions& captions,
                  int labelPoints, DrawScale drawScale)
{
    QImage image = Canvas::newBitmap(size, pixelRatio);
    Canvas canvas(image);
    canvas.setPenWidth(1);
    drawBorder(canvas);
    const StripGeometry strips(pageHeight);
    for (int i = 0; i < PAIR_COUNT; ++i) {
        drawStripOutline(canvas, strips, i);
        // Set anew for each strip, because drawStripOutline leaves its own black pen behind and
        // the scale would otherwise be drawn in it.
        canvas.setPenColour(GRID_COLOUR);
        canvas.setBrushWhite();
        canvas.setFontSize(labelPoints);
        drawScale(canvas, strips, i);
        drawCaption(canvas, strips, i, captions[i]);
    }
    return image;
}

} // namespace

QImage lengthFrame(QSize size, int pageHeight, const PairCaptions& pairNames, double pixelRatio)
{
    return stripFrame(size, pixelRatio, pageHeight, pairNames, LENGTH_LABEL_POINTS,
                      [](Canvas& canvas, const StripGeometry& strips, int i) {
                          for (int j = 1; j <= lengthTickCount(); ++j)
                              drawTick(canvas, strips, i, lengthTickX(j, canvas.width()), 10 * j);
                      });
}

QImage decibelFrame(QSize size, int pageHeight, const PairCaptions& pairLinkNames, int labelPoints,
                    double pixelRatio)
{
    return stripFrame(size, pixelRatio, pageHeight, pairLinkNames, labelPoints,
                      [](Canvas& canvas, const StripGeometry& strips, int i) {
                          // Each grid line is labelled with its height less DECIBEL_RANGE, which
                          // turns a height in the strip into a level in decibels. The line starts
                          // one pixel inside the strip, as the outline is already drawn.
                          for (int g = 10; g <= 60; g += 10) {
                              const int y = truncPixel(strips.gridY(i, g));
                              canvas.moveTo(STRIP_LEFT + 1, y);
                              canvas.lineTo(canvas.width() - STRIP_MARGIN, y);
                              canvas.textOut(10, truncPixel(strips.gridY(i, g) - 5),
                                             number(g - DECIBEL_RANGE));
                          }
                          for (int j = 1; j <= frequencyTickCount(); ++j)
                              drawTick(canvas, strips, i, frequencyTickX(j, canvas.width()), 10 * j);
                      });
}

} // namespace kv
