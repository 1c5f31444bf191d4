#include "render/Canvas.h"

#include "render/Fonts.h"
#include "render/ImageRows.h"

#include <QFontMetrics>

#include <cmath>
#include <map>
#include <tuple>

namespace kv {

namespace {

constexpr int DOTS_PER_METRE = int(CANVAS_DPI / 0.0254 + 0.5); // 3780
constexpr int DEFAULT_FONT_POINTS = 8;

// Fonts are measured at the canvas's resolution, also before anything is drawn.
const QPaintDevice* metricsDevice()
{
    static const QImage device = Canvas::newBitmap(QSize(1, 1));
    return &device;
}

} // namespace

const Canvas::PreparedText& Canvas::prepare(const QString& text)
{
    // The pictures write the same few numbers and captions again and again (a file node of many
    // reports draws the eight wire numbers for each): lay each out once per font size.
    thread_local std::map<std::tuple<double, int, QString>, PreparedText> prepared;
    const auto key = std::make_tuple(m_pixelRatio, m_font.pointSize(), text);
    auto it = prepared.find(key);
    if (it != prepared.end())
        return it->second;
    if (prepared.size() > 4096)
        prepared.clear();
    PreparedText p;
    const QFontMetricsF metrics(m_font, metricsDevice());
    const int ascent = QFontMetrics(m_font, metricsDevice()).ascent();
    p.text = QStaticText(text);
    p.text.setTextFormat(Qt::PlainText);
    p.text.prepare(QTransform::fromScale(m_pixelRatio, m_pixelRatio), m_font);
    p.top = ascent - metrics.ascent();
    p.width = metrics.horizontalAdvance(text);
    p.height = metrics.ascent() + metrics.descent();
    return prepared.emplace(key, std::move(p)).first->second;
}

QImage Canvas::newBitmap(QSize size, double pixelRatio)
{
    if (size.isEmpty())
        return QImage();
    QImage image(
        QSize(int(std::lround(size.width() * pixelRatio)), int(std::lround(size.height() * pixelRatio))),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);
    image.fill(Qt::white);
    return image;
}

Canvas::Canvas(QImage& image)
    : m_width(int(std::lround(image.width() / image.devicePixelRatio()))),
      m_height(int(std::lround(image.height() / image.devicePixelRatio()))),
      m_pixelRatio(image.devicePixelRatio())
{
    static const QFont initialFont = sansSerifFont(DEFAULT_FONT_POINTS);
    m_font = initialFont;
    m_pen.setColor(Qt::black);
    m_pen.setWidth(1);
    // At a ratio above 1 the pen's width is the picture's pixels, scaled with everything else.
    m_pen.setCosmetic(m_pixelRatio == 1);
    m_pen.setCapStyle(Qt::FlatCap);
    if (image.isNull())
        return;
    // A bitmap made elsewhere still gets the canvas's resolution, so point sizes come out alike.
    if (image.dotsPerMeterX() != DOTS_PER_METRE || image.dotsPerMeterY() != DOTS_PER_METRE) {
        image.setDotsPerMeterX(DOTS_PER_METRE);
        image.setDotsPerMeterY(DOTS_PER_METRE);
    }
    // The rows are taken before the painter begins, so both write into the same detached pixels.
    if (m_pixelRatio == 1)
        if (const std::optional<PixelRows> rows = pixelRows(image))
            m_lines.emplace(*rows, PixelBytes{});
    m_format = image.format();
    m_active = m_painter.begin(&image);
    if (!m_active)
        return;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::white);
    m_pending.reserve(512);
}

Canvas::~Canvas()
{
    if (!m_active)
        return;
    flush();
    m_painter.end();
}

void Canvas::setPen(QColor colour, int width)
{
    setPenColour(colour);
    setPenWidth(width);
}

void Canvas::setPenColour(QColor colour)
{
    if (m_pen.color() == colour)
        return;
    flush();
    m_pen.setColor(colour);
}

void Canvas::setPenWidth(int width)
{
    if (m_pen.width() == width)
        return;
    flush();
    m_pen.setWidth(width);
}

void Canvas::setBrushWhite()
{
    // The brush never changes: it was set white and solid when the canvas began.
}

void Canvas::setFontSize(int points)
{
    if (m_font.pointSize() == points)
        return;
    m_font.setPointSize(points);
}

void Canvas::moveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    // A line to where the pen already is has no pixels: its only one is its end.
    if (m_active && to != m_position)
        m_pending.append(QLine(m_position, to));
    m_position = to;
}

void Canvas::usePen()
{
    // The painter takes the pen only when something is drawn with it; setting it is not free.
    if (m_painter.pen() != m_pen)
        m_painter.setPen(m_pen);
    // At ratio 1 a line of odd width covers the pixels right of and below its coordinates; at a
    // ratio above 1 the painter centres it on them, so it goes half a picture pixel further.
    if (m_pixelRatio != 1) {
        const double offset = m_pen.width() % 2 == 1 ? 0.5 : 0;
        m_painter.setTransform(QTransform::fromTranslate(offset, offset));
    }
}

void Canvas::useNoOffset()
{
    if (m_pixelRatio != 1)
        m_painter.resetTransform();
}

void Canvas::flush()
{
    if (m_pending.isEmpty())
        return;
    drawOwnLines();
    if (!m_pending.isEmpty()) {
        usePen();
        m_painter.drawLines(m_pending);
    }
    m_pending.resize(0);
}

void Canvas::drawOwnLines()
{
    const int width = m_pen.width();
    if (!m_lines || width < 1 || width > 3)
        return;
    // The painter carries each one-pixel line's direction over to the next one it strokes in the
    // same call, which moves a pixel of the next one here and there: only a lone one is drawn here.
    if (width == 1 && m_pending.size() != 1)
        return;
    const std::optional<PixelBytes> pixel = penPixel(m_format, m_pen.color());
    if (!pixel)
        return;
    m_lines->setPixel(*pixel);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const QLine line = m_pending[i];
        if (width == 1)
            m_lines->drawThinLine(line.x1(), line.y1(), line.x2(), line.y2());
        else if (!m_lines->drawWideLine(line.x1(), line.y1(), line.x2(), line.y2(), width))
            m_pending[kept++] = line;
    }
    m_pending.resize(kept);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    // The brush over the outline's pixels too, then the outline: the same pixels as a filled
    // rectangle, and a plain fill is the quickest way to whiten a whole picture.
    fill(x1, y1, x2, y2);
    outline(x1, y1, x2, y2);
}

void Canvas::fill(int x1, int y1, int x2, int y2)
{
    flush();
    if (!m_active)
        return;
    useNoOffset();
    if (x1 != x2 && y1 != y2)
        m_painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), Qt::white);
}

void Canvas::outline(int x1, int y1, int x2, int y2)
{
    flush();
    if (!m_active)
        return;
    usePen();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    m_painter.setBrush(Qt::white);
}

int Canvas::textHeight() const
{
    return QFontMetrics(m_font, metricsDevice()).height();
}

void Canvas::textOut(int x, int y, const QString& text)
{
    flush();
    if (!m_active)
        return;
    useNoOffset();
    const PreparedText& prepared = prepare(text);
    // The brush behind the text's box, then the text, as text-out on an opaque background does.
    m_painter.fillRect(QRectF(x, y + prepared.top, prepared.width, prepared.height), Qt::white);
    if (m_painter.font() != m_font)
        m_painter.setFont(m_font);
    m_painter.setPen(Qt::black);
    m_painter.drawStaticText(QPointF(x, y), prepared.text);
}

int Canvas::textWidth(const QString& text) const
{
    return QFontMetrics(m_font, metricsDevice()).horizontalAdvance(text);
}

} // namespace kv
