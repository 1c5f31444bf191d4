#include "render/Fonts.h"

namespace kv {

QFont sansSerifFont(int points)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    return font;
}

} // namespace kv
