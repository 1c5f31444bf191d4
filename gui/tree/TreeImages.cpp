/*
 * Draws the two 16 x 16 pictures of the tree's nodes in code, a light cog-wheel and a darker one
 * with a red bar, and gives them out as pixmaps or icons by image index. Each is made once, at the
 * first call, and shared from then on; an index other than IMAGE_CHANGED gets the plain one.
 */
#include "gui/tree/TreeImages.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv {

namespace {

// A cog-wheel of eight teeth around a hole, centred in a 16 x 16 picture.
QPainterPath cog()
{
    QPainterPath wheel;
    const QPointF centre(8, 8);
    constexpr int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Alternating outer (tooth) and inner (gap) radius, two corners each.
        const double radius = i % 2 == 0 ? 7.4 : 5.4;
        for (const double offset : {-0.22, 0.22}) {
            // Each i covers 22.5 degrees. For i = 0 the corners lie at 0.06 and 0.94 of that,
            // about 1.4 and 21.2 degrees, on the outer radius; the gap of i = 1 begins at about
            // 23.9 degrees.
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

QPixmap drawTreeImage(bool changed)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(changed ? QColor(70, 70, 70) : QColor(140, 140, 140), 1));
    painter.setBrush(changed ? QColor(120, 120, 120) : QColor(205, 205, 205));
    painter.drawPath(cog());
    if (changed) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(7, 0, 3, 16), QColor(220, 0, 0));
    }
    return pixmap;
}

} // namespace

QPixmap treeImage(int index)
{
    // Static inside the function, not at file level: a QPixmap may be made only once the
    // application object exists.
    static const QPixmap plain = drawTreeImage(false);
    static const QPixmap changed = drawTreeImage(true);
    return index == IMAGE_CHANGED ? changed : plain;
}

QIcon treeIcon(int index)
{
    static const QIcon plain(treeImage(IMAGE_PLAIN));
    static const QIcon changed(treeImage(IMAGE_CHANGED));
    return index == IMAGE_CHANGED ? changed : plain;
}

} // namespace kv
