#pragma once
// Pen-and-position drawing on a picture's bitmap. Every coordinate lands on the pixel it names:
// no antialiasing, device pixel ratio 1, lines leave out their end pixel, rectangles have
// exclusive right and bottom edges, and fonts are sized at a fixed 96 dpi so that a picture does
// not depend on the screen.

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

namespace kv {

// The resolution point sizes are taken at, whatever the screen's.
constexpr int CANVAS_DPI = 96;

class Canvas
{
public:
    // A new white bitmap for a canvas: RGB, 96 dpi, device pixel ratio 1. Empty for an empty size.
    static QImage NewBitmap(QSize size);

    // Draws into the image until the canvas is destroyed. A null image takes no drawing.
    explicit Canvas(QImage& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    void SetPen(QColor colour, int width);
    void SetPenColour(QColor colour);
    void SetPenWidth(int width);
    // The brush fills rectangles and lies behind text; it is always white and solid here.
    void SetBrushWhite();
    void SetFontSize(int points);

    void MoveTo(int x, int y);
    // A line from the current position to (x, y) without its end pixel; (x, y) becomes current.
    void LineTo(int x, int y);
    // Outline with the pen on columns x1 and x2 - 1 and rows y1 and y2 - 1, inside with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The two halves of a rectangle: the brush alone over the same columns and rows, and the
    // outline alone.
    void Fill(int x1, int y1, int x2, int y2);
    void Outline(int x1, int y1, int x2, int y2);
    // Text in black with its top-left corner at (x, y), on the brush colour.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight() const;

private:
    // Lines wait to be stroked together, each on its own, until the pen changes or something else
    // is drawn: one call for hundreds of segments is several times faster than one each.
    void Flush();
    void UsePen();

    struct PreparedText
    {
        QStaticText text;
        double top;    // of its box below the text-out row: the ascent rounded less the exact one
        double width;  // of its box
        double height; // of its box
    };
    const PreparedText& Prepare(const QString& text);

    QPainter painter_;
    bool active_ = false;
    int width_ = 0;
    int height_ = 0;
    QPen pen_;
    QFont font_;
    QPoint position_;
    QList<QLine> pending_;
};

} // namespace kv
