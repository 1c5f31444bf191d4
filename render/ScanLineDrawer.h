#pragma once
// Aliased one-colour lines written straight into a bitmap's rows, pixel for pixel as Qt's raster
// painter strokes them with a cosmetic flat-cap pen of width 1, 2 or 3.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

// A bitmap's pixels as the drawer sees them: rows one below the other, each pixel a whole number
// of bytes.
struct PixelRows
{
    std::uint8_t* bits = nullptr; // the first byte of the top row
    std::ptrdiff_t bytesPerLine = 0;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0; // 1 to 8
};

// One pixel as it lies in memory; only its first bytesPerPixel bytes count.
using PixelBytes = std::array<std::uint8_t, 8>;

class ScanLineDrawer
{
public:
    // Draws into the rows, which must stay valid while the drawer draws, every pixel set to pixel.
    ScanLineDrawer(const PixelRows& rows, const PixelBytes& pixel);

    // The bytes every pixel drawn from now on takes.
    void setPixel(const PixelBytes& pixel);

    // A line one pixel wide from (x1, y1) to (x2, y2), as the painter strokes it when it is the only
    // line of its call. Along its longer axis it covers the pixels from the lower end up to, not
    // including, the higher end, whichever way it runs; a line of no length is its one pixel. Any
    // coordinates; what falls outside the bitmap is left out.
    void drawThinLine(int x1, int y1, int x2, int y2);

    // A flat-cap line 2 or 3 pixels wide from (x1, y1) to (x2, y2); a line of no length has no
    // pixels. Returns false without drawing for any other width and for a line with an end nearer
    // than wideLineMargin(width) to an edge of the bitmap, which the caller strokes another way.
    bool drawWideLine(int x1, int y1, int x2, int y2, int width);

    // The least distance of a wide line's ends from the bitmap's edges: the painter cuts lines
    // that reach further out in its own way, so those are left to it.
    static constexpr int wideLineMargin(int width) { return width + 1; }

private:
    void fillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1);
    void fillPixel(std::int64_t x, std::int64_t y);

    PixelRows m_rows;
    PixelBytes m_pixel{};
    std::uint32_t m_pixel32 = 0; // the first four bytes, for the usual 32-bit bitmaps
};

} // namespace kv
