#include "render/ScanLineDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// The rules below were measured against Qt 6's raster painter, line by line and pixel by pixel.
// Positions are fixed-point numbers: 1/64 pixel ("26.6") for line ends and corners, 1/65536
// pixel ("16.16") for positions stepped along a line.

namespace kv {

namespace {

constexpr std::int64_t ONE_26_6 = 64;
constexpr std::int64_t HALF_26_6 = 32;
constexpr std::int64_t HALF_16_16 = 32768;

// Division rounding down, for numerators of either sign and positive denominators.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0))
        --q;
    return q;
}

// Cuts a line to low..high along one axis (u), moving each end in turn along the line through
// both ends as they stand; false when the line lies wholly outside.
bool cutAlong(double& u1, double& v1, double& u2, double& v2, double low, double high)
{
    const auto cut = [&](double& u, double& v, double edge) {
        v += (v2 - v1) / (u2 - u1) * (edge - u);
        u = edge;
    };
    if (u1 < low) {
        if (u2 < low)
            return false;
        cut(u1, v1, low);
    } else if (u1 > high) {
        if (u2 > high)
            return false;
        cut(u1, v1, high);
    }
    if (u2 < low)
        cut(u2, v2, low);
    else if (u2 > high)
        cut(u2, v2, high);
    return true;
}

// A one-pixel line is first cut to the bitmap grown by a pixel on every side, x first, then y.
bool cutToBox(double& x1, double& y1, double& x2, double& y2, double right, double bottom)
{
    return cutAlong(x1, y1, x2, y2, -1, right) && cutAlong(y1, x1, y2, x2, -1, bottom);
}

// One side of a wide line's outline between two corners (26.6), stepped from row to row. A row
// counts when its centre lies below the upper corner and not below the lower one; a level side
// counts for none.
struct OutlineEdge
{
    std::int64_t top = 0;      // 26.6
    std::int64_t bottom = 0;   // 26.6
    std::int64_t firstRow = 0; // the first row whose centre lies below the upper corner
    std::int64_t firstX = 0;   // 16.16, exact at firstRow's centre, rounded down
    std::int64_t step = 0;     // 16.16 per row, rounded toward zero

    OutlineEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
    {
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        top = ay;
        bottom = by;
        if (ay == by)
            return;
        const std::int64_t dx = bx - ax;
        const std::int64_t dy = by - ay;
        step = dx * 65536 / dy;
        firstRow = floorDiv(ay - HALF_26_6, ONE_26_6) + 1;
        const std::int64_t below = ONE_26_6 * firstRow + HALF_26_6 - ay;
        firstX = ax * 1024 + floorDiv(below * dx * 1024, dy);
    }
    bool crosses(std::int64_t rowCentre) const { return top < rowCentre && rowCentre <= bottom; }
    std::int64_t xAt(std::int64_t row) const { return firstX + (row - firstRow) * step; }
};

// The pixels of a wide line from (0, 0) to (dx, dy), row by row. Its outline is both ends moved
// half the width to either side, each corner rounded down to 1/64; a row takes the pixels whose
// centres lie right of the outline's left side and not right of its right side. Every line of the
// same run and width has the same pixels, moved to where it starts.
struct WideLineShape
{
    int dx = 0;
    int dy = 0;
    int width = 0; // none yet
    std::int64_t firstRow = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans; // the first and last column of each row
};

WideLineShape makeWideLineShape(int dx, int dy, int width)
{
    WideLineShape shape;
    shape.dx = dx;
    shape.dy = dy;
    shape.width = width;
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double half = width / 2.0;
    const double nx = -dy / length * half;
    const double ny = dx / length * half;
    const auto fixed = [](double v) { return std::int64_t(std::floor(v * ONE_26_6)); };
    const std::int64_t ex = ONE_26_6 * dx;
    const std::int64_t ey = ONE_26_6 * dy;
    const std::int64_t cx[4] = {fixed(nx), ex + fixed(nx), ex + fixed(-nx), fixed(-nx)};
    const std::int64_t cy[4] = {fixed(ny), ey + fixed(ny), ey + fixed(-ny), fixed(-ny)};
    const OutlineEdge edges[4] = {{cx[0], cy[0], cx[1], cy[1]},
                                  {cx[1], cy[1], cx[2], cy[2]},
                                  {cx[2], cy[2], cx[3], cy[3]},
                                  {cx[3], cy[3], cx[0], cy[0]}};
    const std::int64_t top = *std::min_element(cy, cy + 4);
    const std::int64_t bottom = *std::max_element(cy, cy + 4);
    shape.firstRow = floorDiv(top - HALF_26_6, ONE_26_6) + 1;
    const std::int64_t lastRow = floorDiv(bottom - HALF_26_6, ONE_26_6);
    for (std::int64_t row = shape.firstRow; row <= lastRow; ++row) {
        const std::int64_t centre = ONE_26_6 * row + HALF_26_6;
        std::int64_t left = 0, right = 0;
        int found = 0;
        for (const OutlineEdge& edge : edges) {
            if (!edge.crosses(centre))
                continue;
            const std::int64_t x = edge.xAt(row);
            left = found ? std::min(left, x) : x;
            right = found ? std::max(right, x) : x;
            ++found;
        }
        if (found >= 2)
            shape.spans.emplace_back(std::int32_t(((left - HALF_16_16) >> 16) + 1),
                                     std::int32_t((right - HALF_16_16) >> 16));
        else
            shape.spans.emplace_back(1, 0); // no pixels
    }
    return shape;
}

// The plots' lines run in a few dozen directions: the shapes of recent ones are kept, those of
// lines too long to be worth keeping are made afresh.
const WideLineShape& wideLineShape(int dx, int dy, int width)
{
    constexpr std::size_t KEPT = 256;
    constexpr int LONGEST_KEPT = 1024;
    thread_local std::array<WideLineShape, KEPT> kept;
    thread_local WideLineShape unkept;
    if (std::abs(dx) > LONGEST_KEPT || std::abs(dy) > LONGEST_KEPT) {
        unkept = makeWideLineShape(dx, dy, width);
        return unkept;
    }
    const std::size_t slot =
        (std::size_t(dx + LONGEST_KEPT) * 2053 + std::size_t(dy + LONGEST_KEPT) * 3 + std::size_t(width)) %
        KEPT;
    WideLineShape& shape = kept[slot];
    if (shape.width != width || shape.dx != dx || shape.dy != dy)
        shape = makeWideLineShape(dx, dy, width);
    return shape;
}

} // namespace

ScanLineDrawer::ScanLineDrawer(const PixelRows& rows, const PixelBytes& pixel) : m_rows(rows)
{
    setPixel(pixel);
}

void ScanLineDrawer::setPixel(const PixelBytes& pixel)
{
    m_pixel = pixel;
    std::memcpy(&m_pixel32, m_pixel.data(), sizeof m_pixel32);
}

void ScanLineDrawer::fillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1)
{
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, m_rows.width - 1);
    if (y < 0 || y >= m_rows.height || x0 > x1)
        return;
    const int size = m_rows.bytesPerPixel;
    std::uint8_t* p = m_rows.bits + y * m_rows.bytesPerLine + x0 * size;
    if (size == 4) {
        for (std::int64_t x = x0; x <= x1; ++x, p += 4)
            std::memcpy(p, &m_pixel32, 4);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x, p += size)
        std::memcpy(p, m_pixel.data(), size);
}

void ScanLineDrawer::fillPixel(std::int64_t x, std::int64_t y)
{
    fillSpan(y, x, x);
}

void ScanLineDrawer::drawThinLine(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2) {
        fillPixel(x1, y1);
        return;
    }
    double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
    if (!cutToBox(fx1, fy1, fx2, fy2, m_rows.width + 1.0, m_rows.height + 1.0))
        return;
    // Ends to 26.6, rounded toward zero.
    std::int64_t ax = std::int64_t(fx1 * ONE_26_6), ay = std::int64_t(fy1 * ONE_26_6);
    std::int64_t bx = std::int64_t(fx2 * ONE_26_6), by = std::int64_t(fy2 * ONE_26_6);
    const bool alongX = std::abs(bx - ax) >= std::abs(by - ay);
    if (!alongX) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    // Now the line runs along its major axis "a" (x or y) with "b" the minor one, from its lower
    // end. It covers the pixels whose centres lie after the first end, up to and with the second.
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const std::int64_t first = (ax + HALF_26_6) >> 6;
    const std::int64_t end = (bx + HALF_26_6) >> 6;
    if (first >= end)
        return;
    const std::int64_t step = (by - ay) * 65536 / (bx - ax); // toward zero
    // A rising line is taken at the middle of each pixel along it, a falling one at the pixel's
    // lower edge.
    const std::int64_t at = step >= 0 ? HALF_26_6 : 0;
    const std::int64_t limit = alongX ? m_rows.width : m_rows.height;
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    const std::int64_t to = std::min(end, limit);
    std::int64_t b = ay * 1024 + (((first * ONE_26_6 + at - ax) * step) >> 6) + (from - first) * step;
    for (std::int64_t a = from; a < to; ++a, b += step) {
        if (alongX)
            fillPixel(a, b >> 16);
        else
            fillPixel(b >> 16, a);
    }
}

bool ScanLineDrawer::drawWideLine(int x1, int y1, int x2, int y2, int width)
{
    if (width != 2 && width != 3)
        return false;
    const int margin = wideLineMargin(width);
    const auto inside = [&](int x, int y) {
        return x >= margin && y >= margin && x <= m_rows.width - margin && y <= m_rows.height - margin;
    };
    if (!inside(x1, y1) || !inside(x2, y2))
        return false;
    if (x1 == x2 && y1 == y2)
        return true;
    const WideLineShape& shape = wideLineShape(x2 - x1, y2 - y1, width);
    std::int64_t row = std::int64_t(y1) + shape.firstRow;
    for (const auto& [first, last] : shape.spans)
        fillSpan(row++, std::int64_t(x1) + first, std::int64_t(x1) + last);
    return true;
}

} // namespace kv
