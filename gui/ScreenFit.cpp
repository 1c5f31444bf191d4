/*
 * Picks the screen a window frame belongs to, then sizes and shifts the frame to fit it.
 */
#include "gui/ScreenFit.h"

#include <algorithm>

namespace kv {

QRect screenFor(const QRect& frame, const QList<QRect>& screens)
{
    QRect best;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect common = frame.intersected(screen);
        // Rectangles that lie apart intersect to an empty one, area 0.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return bestArea > 0 ? best : screens.value(0);
}

QRect fitWithin(const QRect& frame, const QRect& screen)
{
    if (screen.isEmpty())
        return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(screen.size()));
    // Shrinking first keeps the upper bound from falling below the lower, as clamp() requires.
    // right() is left + width - 1, hence the + 1: a screen 0..999 and width 400 allow left up to
    // 600.
    fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
    return fitted;
}

} // namespace kv
