#include "gui/pages/PictureView.h"

#include <QPaintEvent>
#include <QPainter>

namespace kv {

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here, so Qt need not clear the background first (no flicker).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion outside =
        QRegion(event->rect()).subtracted(QRect(QPoint(0, 0), m_picture.deviceIndependentSize().toSize()));
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::white);
    painter.drawImage(0, 0, m_picture);
}

} // namespace kv
