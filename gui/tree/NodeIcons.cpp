#include "gui/tree/NodeIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

// Everything is drawn on a 16 x 16 grid scaled to the size asked for.
constexpr double GRID = 16.0;

// A cog-wheel of eight teeth around a hole.
QPainterPath cog()
{
    QPainterPath wheel;
    const QPointF centre(8, 8);
    constexpr int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Alternating outer (tooth) and inner (gap) radius, two corners each.
        const double radius = i % 2 == 0 ? 7.4 : 5.4;
        for (const double offset : {-0.22, 0.22}) {
            const double angle = (i + 0.5 + offset * 2) * std::numbers::pi / teeth;
            const QPointF p = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            if (wheel.elementCount() == 0)
                wheel.moveTo(p);
            else
                wheel.lineTo(p);
        }
    }
    wheel.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 2.2, 2.2);
    return wheel.subtracted(hole);
}

// A sheet of paper with its top right corner folded down, and three lines of writing.
void paintSheet(QPainter& painter)
{
    QPainterPath sheet;
    sheet.moveTo(2.5, 0.5);
    sheet.lineTo(10, 0.5);
    sheet.lineTo(13.5, 4);
    sheet.lineTo(13.5, 15.5);
    sheet.lineTo(2.5, 15.5);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(90, 100, 115), 1));
    painter.setBrush(QColor(250, 251, 253));
    painter.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(10, 0.5);
    fold.lineTo(10, 4);
    fold.lineTo(13.5, 4);
    painter.setBrush(QColor(215, 222, 232));
    painter.drawPath(fold);
    painter.setPen(QPen(QColor(120, 150, 195), 1));
    for (const double y : {6.5, 9.0, 11.5})
        painter.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void paintCog(QPainter& painter)
{
    painter.setPen(QPen(QColor(110, 110, 110), 1));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawPath(cog());
}

// A yellow triangle with an exclamation mark, in the bottom right corner.
void paintWarning(QPainter& painter)
{
    QPainterPath triangle;
    triangle.moveTo(11.5, 6.5);
    triangle.lineTo(16, 15.5);
    triangle.lineTo(7, 15.5);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(150, 95, 0), 1));
    painter.setBrush(QColor(255, 200, 30));
    painter.drawPath(triangle);
    painter.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(11.5, 9.2), QPointF(11.5, 12.6));
    painter.drawLine(QPointF(11.5, 13.5), QPointF(11.5, 14.7));
}

// An orange dot with a white rim: changed and not saved, in the top right corner.
void paintChanged(QPainter& painter)
{
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(QColor(235, 90, 0));
    painter.drawEllipse(QPointF(12.3, 3.7), 3.3, 3.3);
}

class NodeIconEngine : public QIconEngine
{
public:
    explicit NodeIconEngine(NodeLook look) : m_look(look) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Square and centred in `rect`.
        const double side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / GRID, side / GRID);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.45);
        if (m_look.file)
            paintSheet(*painter);
        else
            paintCog(*painter);
        if (m_look.problem)
            paintWarning(*painter);
        if (m_look.changed)
            paintChanged(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Drawn at the pixels asked for: `size` already counts the device pixel ratio `scale`.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new NodeIconEngine(m_look); }
    QString key() const override { return QStringLiteral("kabview-node"); }

private:
    NodeLook m_look;
};

} // namespace

QIcon nodeIcon(NodeLook look)
{
    // Eight looks in all, each made once: a tree of many nodes shares them.
    static const std::array<QIcon, 8> icons = [] {
        std::array<QIcon, 8> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = QIcon(new NodeIconEngine(NodeLook{(i & 1) != 0, (i & 2) != 0, (i & 4) != 0}));
        return made;
    }();
    return icons[(look.file ? 1 : 0) | (look.changed ? 2 : 0) | (look.problem ? 4 : 0)];
}

} // namespace kv
