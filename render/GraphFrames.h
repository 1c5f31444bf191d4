#pragma once
// The empty frames of the four measurement pictures: border, strips, grid, scales and captions.

#include "present/InterfaceTexts.h"

#include <QColor>
#include <QImage>
#include <QSize>

namespace kv {

class Canvas;

inline const QColor BORDER_COLOUR(127, 157, 185);
inline const QColor STRIP_COLOUR(0, 0, 0);
inline const QColor GRID_COLOUR(192, 192, 192); // silver: grid lines and scale ticks
inline const QColor CURVE_COLOUR(0, 0, 255);    // wire lines, connections and measured curves
inline const QColor MARKER_COLOUR(255, 0, 0);   // length markers and limit lines
inline const QColor BREAK_COLOUR(255, 255, 255);

// Font sizes of the scale labels and captions.
constexpr int LENGTH_LABEL_POINTS = 5;
constexpr int NEXT_LABEL_POINTS = 5;
constexpr int ATTENUATION_LABEL_POINTS = 4;

// The picture's border over a white bitmap.
void drawBorder(Canvas& canvas);
// Whitens the wire map with its border, as a border over a white bitmap does. Everything the wire
// map draws lies in a band at the top, and below it the picture keeps what its frame gave it; so
// only the band is whitened: a file node of many reports redraws the wire map for each.
void eraseWireMap(Canvas& canvas);
// The eight numbered wire lines at rows 20, 50, ..., 230, whatever the picture's height.
void drawWireLines(Canvas& canvas);

// The empty frames of the four pictures at `size` and the device pixel ratio `pixelRatio`, their
// strips laid out for a page `pageHeight` high: the wire map's numbered wire lines, the length's
// distance scale and the pair names.
QImage wireMapFrame(QSize size, double pixelRatio);
QImage lengthFrame(QSize size, int pageHeight, const PairCaptions& pairNames, double pixelRatio);
// The NEXT and the Attenuation frame, which differ only in their font size.
QImage decibelFrame(QSize size, int pageHeight, const PairCaptions& pairLinkNames, int labelPoints,
                    double pixelRatio);

} // namespace kv
