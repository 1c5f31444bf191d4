/*
 * Draws the program's pictures with QPainter instead of loading them from image files. The two
 * tree images share one cog outline and differ in their colours and the red bar; they are drawn on
 * the first call and kept, and the icons are made from them. The logo is drawn anew at each call.
 * QPixmap needs a QGuiApplication, so none of the pictures may be asked for before it exists.
 */
#include "gui/Artwork.h"

#include "gui/ReportTree.h"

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
            // A step is pi / 8, or 22.5 degrees, and its corners lie at 0.06 and 0.94 of it: for i
            // = 0 at about 1.4 and 21.2 degrees. The space up to the next step's first corner
            // gives the teeth slightly slanted sides.
            const double angle = (i + 0.5 + offset * 2) * std::numbers::pi / teeth;
            const QPointF p = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            // lineTo() on an empty path would start from (0, 0).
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
    static const QPixmap plain = drawTreeImage(false);
    static const QPixmap changed = drawTreeImage(true);
    // An index other than IMAGE_CHANGED gives the plain picture.
    return index == IMAGE_CHANGED ? changed : plain;
}

QIcon treeIcon(int index)
{
    static const QIcon plain(treeImage(IMAGE_PLAIN));
    static const QIcon changed(treeImage(IMAGE_CHANGED));
    return index == IMAGE_CHANGED ? changed : plain;
}

QPixmap makerLogo()
{
    // A blue shield with a white letter S and a cable running out at the foot.
    QPixmap pixmap(78, 93);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(6, 4);
    shield.lineTo(72, 4);
    shield.lineTo(72, 50);
    shield.quadTo(72, 70, 39, 82);
    shield.quadTo(6, 70, 6, 50);
    shield.closeSubpath();
    QLinearGradient fill(0, 0, 0, 82);
    fill.setColorAt(0, QColor(40, 110, 190));
    fill.setColorAt(1, QColor(15, 55, 120));
    painter.setPen(QPen(QColor(10, 40, 90), 2));
    painter.setBrush(fill);
    painter.drawPath(shield);

    QFont font = painter.font();
    font.setPixelSize(50);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 4, 66, 66), Qt::AlignCenter, QStringLiteral("S"));

    painter.setPen(QPen(QColor(230, 140, 20), 3, Qt::SolidLine, Qt::RoundCap));
    // The cable, 3 wide with round ends, reaches down to 91 + 1.5 = 92.5, just inside the height
    // of 93.
    painter.drawLine(QPointF(39, 82), QPointF(39, 91));
    return pixmap;
}

} // namespace kv
