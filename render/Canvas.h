#pragma once
// Pen-and-position drawing on a picture's bitmap. Every coordinate lands on the pixel it names:
// no antialiasing, lines leave out their end pixel, rectangles have exclusive right and bottom
// edges, and fonts are sized at a fixed 96 dpi so that a picture does not depend on the screen.
// A bitmap for a high-density screen has a device pixel ratio above 1: coordinates stay those of
// the picture's size, and every line and letter is drawn with that many pixels to each one.

#include "render/ScanLineDrawer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <optional>

namespace kv {

// The resolution point sizes are taken at, whatever the screen's.
constexpr int CANVAS_DPI = 96;

class Canvas
{
public:
    // A new white bitmap for a canvas of `size` at the device pixel ratio `pixelRatio` (its pixels
    // are `size` times the ratio): RGB, 96 dpi. Empty for an empty size.
    static QImage newBitmap(QSize size, double pixelRatio = 1);

    // Draws into the image until the canvas is destroyed. A null image takes no drawing.
    explicit Canvas(QImage& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The picture's size: the bitmap's pixels divided by its device pixel ratio.
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The pen the lines and outlines are drawn with: its colour and its width in pixels.
    void setPen(QColor colour, int width);
    void setPenColour(QColor colour);
    void setPenWidth(int width);
    // The brush fills rectangles and lies behind text; it is always white and solid here.
    void setBrushWhite();
    // The size of the sans-serif face texts are written in.
    void setFontSize(int points);

    // Makes (x, y) the current position without drawing.
    void moveTo(int x, int y);
    // A line from the current position to (x, y) without its end pixel; (x, y) becomes current.
    void lineTo(int x, int y);
    // Outline with the pen on columns x1 and x2 - 1 and rows y1 and y2 - 1, inside with the brush.
    void rectangle(int x1, int y1, int x2, int y2);
    // The two halves of a rectangle: the brush alone over the same columns and rows, and the
    // outline alone.
    void fill(int x1, int y1, int x2, int y2);
    void outline(int x1, int y1, int x2, int y2);
    // Text in black with its top-left corner at (x, y), on the brush colour.
    void textOut(int x, int y, const QString& text);
    // The width of `text` and the height of a line in the current font, in pixels.
    int textWidth(const QString& text) const;
    int textHeight() const;

private:
    // Lines wait to be stroked together, each on its own, until the pen changes or something else
    // is drawn: one call for hundreds of segments is several times faster than one each.
    void flush();
    // Strokes the pending lines of a pen 2 or 3 pixels wide, or a lone one of a pen 1 pixel wide,
    // straight into the bitmap's rows as the painter would; the rest stay pending for the painter.
    void drawOwnLines();
    // The painter takes the pen, and at a ratio above 1 the offset that lines of its width need.
    void usePen();
    // Fills and text go where their coordinates say, at any ratio.
    void useNoOffset();

    struct PreparedText
    {
        QStaticText text;
        double top;    // of its box below the text-out row: the ascent rounded less the exact one
        double width;  // of its box
        double height; // of its box
    };
    const PreparedText& prepare(const QString& text);

    QPainter m_painter;
    bool m_active = false;
    int m_width = 0;
    int m_height = 0;
    QPen m_pen;
    QFont m_font;
    double m_pixelRatio = 1;
    QPoint m_position;
    QList<QLine> m_pending;
    // None for bitmaps it cannot write into, and for a device pixel ratio other than 1, where the
    // painter scales the lines.
    std::optional<ScanLineDrawer> m_lines;
    QImage::Format m_format = QImage::Format_Invalid;
};

} // namespace kv
