#pragma once
// Keeping a window on the screens there are: a place remembered from another set of screens, or
// from a larger screen, never puts the window where it cannot be seen.

#include <QList>
#include <QRect>

namespace kv {

// The one of `screens` (their available areas) that `frame` overlaps most; the first when it
// overlaps none; an empty rectangle when there are no screens.
QRect screenFor(const QRect& frame, const QList<QRect>& screens);

// `frame` shrunk where it is larger than `screen`, then moved as little as needed to lie wholly
// within it; `frame` itself when `screen` is empty.
QRect fitWithin(const QRect& frame, const QRect& screen);

} // namespace kv
