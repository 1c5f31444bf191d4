#include "view/Canvas.h"

#include <QFontMetrics>

namespace kv {

namespace {

constexpr int DOTS_PER_METRE = 3780; // 96 dpi
constexpr int DEFAULT_FONT_POINTS = 8;

QFont DefaultFont()
{
    // The system's sans-serif face, as the window's own texts use it.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(DEFAULT_FONT_POINTS);
    return font;
}

// Fonts are measured at the canvas's resolution, also before anything is drawn.
const QPaintDevice* MetricsDevice()
{
    static const QImage device = Canvas::NewBitmap(QSize(1, 1));
    return &device;
}

} // namespace

QImage Canvas::NewBitmap(QSize size)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);
    image.fill(Qt::white);
    return image;
}

Canvas::Canvas(QImage& image) : width_(image.width()), height_(image.height()), font_(DefaultFont())
{
    pen_.setColor(Qt::black);
    pen_.setWidth(1);
    pen_.setCosmetic(true);
    pen_.setCapStyle(Qt::FlatCap);
    pen_.setJoinStyle(Qt::BevelJoin);
    if (image.isNull())
        return;
    // A bitmap made elsewhere still gets the canvas's resolution, so point sizes come out alike.
    image.setDevicePixelRatio(1);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);
    active_ = painter_.begin(&image);
    if (!active_)
        return;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(pen_);
    painter_.setBrush(Qt::white);
    painter_.setBackground(Qt::white);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setFont(font_);
}

Canvas::~Canvas()
{
    if (!active_)
        return;
    Flush();
    painter_.end();
}

void Canvas::SetPen(QColor colour, int width)
{
    SetPenColour(colour);
    SetPenWidth(width);
}

void Canvas::SetPenColour(QColor colour)
{
    if (pen_.color() == colour)
        return;
    Flush();
    pen_.setColor(colour);
    if (active_)
        painter_.setPen(pen_);
}

void Canvas::SetPenWidth(int width)
{
    if (pen_.width() == width)
        return;
    Flush();
    pen_.setWidth(width);
    if (active_)
        painter_.setPen(pen_);
}

void Canvas::SetBrushWhite()
{
    // The brush never changes: it was set white and solid when the canvas began.
}

void Canvas::SetFontSize(int points)
{
    if (font_.pointSize() == points)
        return;
    font_.setPointSize(points);
    if (active_)
        painter_.setFont(font_);
}

void Canvas::MoveTo(int x, int y)
{
    // Moving to where the pen already is keeps the polyline going.
    if (QPoint(x, y) != position_)
        Flush();
    position_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    if (active_) {
        if (pending_.isEmpty())
            pending_.append(position_);
        pending_.append(QPoint(x, y));
    }
    position_ = QPoint(x, y);
}

void Canvas::Flush()
{
    if (pending_.size() > 1)
        painter_.drawPolyline(pending_);
    pending_.clear();
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Flush();
    if (active_)
        painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    Flush();
    if (!active_)
        return;
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::black);
    painter_.drawText(QPoint(x, y + QFontMetrics(font_, MetricsDevice()).ascent()), text);
    painter_.setPen(pen);
}

int Canvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font_, MetricsDevice()).horizontalAdvance(text);
}

} // namespace kv
