#include "view/ReportPage.h"

#include <QPagedPaintDevice>
#include <QPainter>

// Placeholder: the text on one page, until the laid-out page is drawn.
namespace kv {

int RenderReport(QPagedPaintDevice& device, const QStringList& lines, const QDateTime&)
{
    QPainter painter(&device);
    painter.drawText(QRect(0, 0, device.width(), device.height()), Qt::AlignLeft | Qt::AlignTop,
                     lines.join(QLatin1Char('\n')));
    return 1;
}

} // namespace kv
