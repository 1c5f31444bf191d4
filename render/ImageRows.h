#pragma once
// A QImage as the line drawer sees it: its rows, and the bytes the painter writes for a pen colour.

#include "render/ScanLineDrawer.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace kv {

// The image's rows for the line drawer, detached from any copy of the image; nothing for a null
// image and for formats whose pixels are not whole bytes or go through a colour table.
std::optional<PixelRows> pixelRows(QImage& image);

// The bytes the raster painter writes into an image of the format for a pen of the colour; nothing
// for a colour that is not opaque, which the painter blends instead.
std::optional<PixelBytes> penPixel(QImage::Format format, const QColor& colour);

} // namespace kv
