#include "view/Canvas.h"

#include <QFontMetrics>

#include <map>
#include <utility>

namespace kv {

namespace {

constexpr int DOTS_PER_METRE = int(CANVAS_DPI / 0.0254 + 0.5); // 3780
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

const Canvas::PreparedText& Canvas::Prepare(const QString& text)
{
    // The pictures write the same few numbers and captions again and again (a file node of many
    // reports draws the eight wire numbers for each): lay each out once per font size.
    thread_local std::map<std::pair<int, QString>, PreparedText> prepared;
    const auto key = std::make_pair(font_.pointSize(), text);
    auto it = prepared.find(key);
    if (it != prepared.end())
        return it->second;
    if (prepared.size() > 4096)
        prepared.clear();
    PreparedText p;
    const QFontMetricsF metrics(font_, MetricsDevice());
    const int ascent = QFontMetrics(font_, MetricsDevice()).ascent();
    p.text = QStaticText(text);
    p.text.setTextFormat(Qt::PlainText);
    p.text.prepare(QTransform(), font_);
    p.top = ascent - metrics.ascent();
    p.width = metrics.horizontalAdvance(text);
    p.height = metrics.ascent() + metrics.descent();
    return prepared.emplace(key, std::move(p)).first->second;
}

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

Canvas::Canvas(QImage& image) : width_(image.width()), height_(image.height())
{
    static const QFont defaultFont = DefaultFont();
    font_ = defaultFont;
    pen_.setColor(Qt::black);
    pen_.setWidth(1);
    pen_.setCosmetic(true);
    pen_.setCapStyle(Qt::FlatCap);
    if (image.isNull())
        return;
    // A bitmap made elsewhere still gets the canvas's resolution, so point sizes come out alike.
    if (image.dotsPerMeterX() != DOTS_PER_METRE || image.dotsPerMeterY() != DOTS_PER_METRE) {
        image.setDotsPerMeterX(DOTS_PER_METRE);
        image.setDotsPerMeterY(DOTS_PER_METRE);
    }
    image.setDevicePixelRatio(1);
    active_ = painter_.begin(&image);
    if (!active_)
        return;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::white);
    pending_.reserve(512);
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
}

void Canvas::SetPenWidth(int width)
{
    if (pen_.width() == width)
        return;
    Flush();
    pen_.setWidth(width);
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
}

void Canvas::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // A line to where the pen already is has no pixels: its only one is its end.
    if (active_ && to != position_)
        pending_.append(QLine(position_, to));
    position_ = to;
}

void Canvas::UsePen()
{
    // The painter takes the pen only when something is drawn with it; setting it is not free.
    if (painter_.pen() != pen_)
        painter_.setPen(pen_);
}

void Canvas::Flush()
{
    if (pending_.isEmpty())
        return;
    UsePen();
    painter_.drawLines(pending_);
    pending_.resize(0);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // The brush over the outline's pixels too, then the outline: the same pixels as a filled
    // rectangle, and a plain fill is the quickest way to whiten a whole picture.
    Fill(x1, y1, x2, y2);
    Outline(x1, y1, x2, y2);
}

void Canvas::Fill(int x1, int y1, int x2, int y2)
{
    Flush();
    if (active_ && x1 != x2 && y1 != y2)
        painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), Qt::white);
}

void Canvas::Outline(int x1, int y1, int x2, int y2)
{
    Flush();
    if (!active_)
        return;
    UsePen();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    painter_.setBrush(Qt::white);
}

int Canvas::TextHeight() const
{
    return QFontMetrics(font_, MetricsDevice()).height();
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    Flush();
    if (!active_)
        return;
    const PreparedText& prepared = Prepare(text);
    // The brush behind the text's box, then the text, as text-out on an opaque background does.
    painter_.fillRect(QRectF(x, y + prepared.top, prepared.width, prepared.height), Qt::white);
    if (painter_.font() != font_)
        painter_.setFont(font_);
    painter_.setPen(Qt::black);
    painter_.drawStaticText(QPointF(x, y), prepared.text);
}

int Canvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font_, MetricsDevice()).horizontalAdvance(text);
}

} // namespace kv
