/*
 * Gives a line drawer direct access to the memory of a QImage, and the bytes that a pen colour
 * becomes in its format. penPixel has QPainter draw into a tiny probe image and copies the result,
 * so that directly written pixels match painted ones. Both functions return nothing for layouts
 * they can't handle, and the caller then needs another way to draw.
 */
#include "render/ImageRows.h"

#include <QPainter>
#include <QPen>

#include <cstring>
#include <vector>

namespace kv {

std::optional<PixelRows> pixelRows(QImage& image)
{
    const QImage::Format format = image.format();
    const int depth = image.depth();
    if (image.isNull() || format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
        format == QImage::Format_Indexed8 || depth % 8 != 0 || depth > 64)
        return std::nullopt;
    PixelRows rows;
    // The non-const bits() detaches the image first. The pointer is good only while the image
    // lives and keeps this buffer.
    rows.bits = image.bits();
    rows.bytesPerLine = image.bytesPerLine();
    rows.width = image.width();
    rows.height = image.height();
    rows.bytesPerPixel = depth / 8;
    return rows;
}

std::optional<PixelBytes> penPixel(QImage::Format format, const QColor& colour)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (colour.alpha() != 255 || depth % 8 != 0 || depth == 0 || depth > 64)
        return std::nullopt;
    // Every picture uses a handful of colours: ask the painter once for each.
    struct Known
    {
        QImage::Format format;
        QRgba64 colour;
        PixelBytes pixel;
    };
    // One list per thread, so no lock is needed.
    thread_local std::vector<Known> known;
    const QRgba64 key = colour.rgba64();
    for (const Known& k : known)
        if (k.format == format && k.colour == key)
            return k.pixel;
    QImage probe(2, 1, format);
    probe.fill(Qt::white);
    {
        // The inner scope ends the painter before the probe's pixels are read.
        QPainter painter(&probe);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(0, 0, 2, 0);
    }
    PixelBytes pixel{};
    std::memcpy(pixel.data(), probe.constScanLine(0), std::size_t(depth / 8));
    // Emptying the list at 64 entries bounds both its memory and the linear search above.
    if (known.size() >= 64)
        known.clear();
    known.push_back({format, key, pixel});
    return pixel;
}

} // namespace kv
