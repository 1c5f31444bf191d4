#include "gui/ImageView.h"

#include <QPaintEvent>
#include <QPainter>

namespace kv {

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here, so Qt need not clear the background first (no flicker).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion outside = QRegion(event->rect()).subtracted(QRect(QPoint(0, 0), m_image.size()));
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::white);
    painter.drawImage(0, 0, m_image);
}

} // namespace kv
