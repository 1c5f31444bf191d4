#include "render/Fonts.h"

namespace kv {

QFont sansSerifFont(int points)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    return font;
}

QFont sansSerifFont(double points, bool bold)
{
    QFont font = sansSerifFont(8);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Letters as they are, without ligatures, so that a PDF's text reads back and searches as written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace kv
