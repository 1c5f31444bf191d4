/*
 * Draws the empty backgrounds of the pictures: a border with eight numbered wire lines, or a
 * border with captioned strips and their scales. StripFrame holds the drawing order shared by the
 * length and decibel pictures and takes the scale as a callable, run once per strip. Canvas keeps
 * its pen and font between calls, so each step here relies on what the step before left set.
 * EraseWireMap and DrawWireLines also work on an existing picture, which lets a wire map be
 * redrawn in place.
 */
#include "view/GraphFrames.h"

#include "view/Canvas.h"
#include "view/GraphGeometry.h"

#include <algorithm>

namespace kv {

namespace {

QString Number(int n)
{
    return QString::number(n);
}

void DrawStripOutline(Canvas& canvas, const StripGeometry& strips, int i)
{
    canvas.SetPen(STRIP_COLOUR, 1);
    canvas.SetBrushWhite();
    // Right and bottom are exclusive, so the + 1 puts the outline on column Width() - STRIP_MARGIN
    // and row Bottom(i) themselves.
    canvas.Rectangle(STRIP_LEFT, strips.Top(i), canvas.Width() - STRIP_MARGIN + 1, strips.Bottom(i) + 1);
}

// A tick across the strip with its label below it.
void DrawTick(Canvas& canvas, const StripGeometry& strips, int i, double x, int label)
{
    // Starting one row inside and leaving out the end pixel keeps the outline's rows Top(i) and
    // Bottom(i) in their own colour.
    canvas.MoveTo(TruncPixel(x), strips.Top(i) + 1);
    canvas.LineTo(TruncPixel(x), strips.Bottom(i));
    canvas.TextOut(TruncPixel(x - 4), strips.Bottom(i) + 2, Number(label));
}

void DrawCaption(Canvas& canvas, const StripGeometry& strips, int i, const std::string& caption)
{
    const QString text = QString::fromStdString(caption);
    canvas.TextOut((canvas.Width() - canvas.TextWidth(text)) / 2, strips.Top(i) - 14, text);
}

} // namespace

// Rectangle also fills the inside white, so this must run before anything else is drawn. The pen
// width is the caller's to set.
void DrawBorder(Canvas& canvas)
{
    canvas.SetPenColour(BORDER_COLOUR);
    canvas.SetBrushWhite();
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
}

void EraseWireMap(Canvas& canvas)
{
    // Lowest row of the last wire's line, its connector dots (three pixels wide, from one row below
    // the line) and its number.
    const int lastRow = 20 + 30 * 7;
    // The last number starts at row 224, six above its line at 230. With a text height of 16 the
    // band is max(233, 240) + 1 = 241 rows.
    const int band = std::max(lastRow + 3, lastRow - 6 + canvas.TextHeight()) + 1;
    canvas.SetPenColour(BORDER_COLOUR);
    canvas.SetBrushWhite();
    canvas.Fill(0, 0, canvas.Width(), std::min(band, canvas.Height()));
    // The fill has covered the border's top and upper sides, so the outline is drawn again.
    canvas.Outline(0, 0, canvas.Width(), canvas.Height());
}

// Leaves the pen 2 wide in CURVE_COLOUR. The row formula 20 + 30 * w is repeated in EraseWireMap
// and PlotWireMap and must change in all three.
void DrawWireLines(Canvas& canvas)
{
    canvas.SetPen(CURVE_COLOUR, 2);
    canvas.SetBrushWhite();
    for (int w = 0; w < 8; ++w) {
        canvas.MoveTo(STRIP_LEFT, 20 + 30 * w);
        canvas.LineTo(canvas.Width() - STRIP_MARGIN, 20 + 30 * w);
        canvas.TextOut(10, 14 + 30 * w, Number(w + 1));
    }
}

QImage WireMapFrame(QSize size)
{
    QImage image = Canvas::NewBitmap(size);
    Canvas canvas(image);
    canvas.SetPenWidth(1);
    DrawBorder(canvas);
    DrawWireLines(canvas);
    return image;
}

namespace {

// A frame of four strips: for each, its outline, then its scale in silver at the label size, then
// its caption in the same size.
template <typename DrawScale>
QImage StripFrame(QSize size, int pageHeight, const PairNameList& captions, int labelPoints,
                  DrawScale drawScale)
{
    QImage image = Canvas::NewBitmap(size);
    Canvas canvas(image);
    canvas.SetPenWidth(1);
    DrawBorder(canvas);
    // Strip rows follow pageHeight, not the bitmap's height, so a later plot must be given the
    // same pageHeight to hit them.
    const StripGeometry strips(pageHeight);
    for (int i = 0; i < PAIR_COUNT; ++i) {
        DrawStripOutline(canvas, strips, i);
        // DrawStripOutline has changed the pen colour, so it is set anew for each strip.
        canvas.SetPenColour(GRID_COLOUR);
        canvas.SetBrushWhite();
        // Set before the caption too, which is centred by its width in this font.
        canvas.SetFontSize(labelPoints);
        drawScale(canvas, strips, i);
        DrawCaption(canvas, strips, i, captions[i]);
    }
    return image;
}

} // namespace

QImage LengthFrame(QSize size, int pageHeight, const PairNameList& pairNames)
{
    return StripFrame(size, pageHeight, pairNames, LENGTH_LABEL_POINTS,
                      [](Canvas& canvas, const StripGeometry& strips, int i) {
                          // 302 m of axis give 302 / 10 - 1 = 29 ticks, labelled 10 to 290.
                          for (int j = 1; j <= LengthTickCount(); ++j)
                              DrawTick(canvas, strips, i, LengthTickX(j, canvas.Width()), 10 * j);
                      });
}

QImage DecibelFrame(QSize size, int pageHeight, const PairNameList& pairLinkNames, int labelPoints)
{
    return StripFrame(
        size, pageHeight, pairLinkNames, labelPoints, [](Canvas& canvas, const StripGeometry& strips, int i) {
            for (int g = 10; g <= 60; g += 10) {
                const int y = TruncPixel(strips.GridY(i, g));
                // From the first column inside the outline to the last: the end pixel, on the
                // outline's right column, is left out.
                canvas.MoveTo(STRIP_LEFT + 1, y);
                canvas.LineTo(canvas.Width() - STRIP_MARGIN, y);
                canvas.TextOut(10, TruncPixel(strips.GridY(i, g) - 5), Number(g - DECIBEL_RANGE));
            }
            // The 20 intervals have 19 inner ticks, labelled 10 to 190.
            for (int j = 1; j <= FrequencyTickCount(); ++j)
                DrawTick(canvas, strips, i, FrequencyTickX(j, canvas.Width()), 10 * j);
        });
}

} // namespace kv
