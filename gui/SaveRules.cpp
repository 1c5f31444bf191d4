/*
 * Maps a typed name and filter choice to a path and form without touching the disk: "a.kvb" with
 * choice 1 becomes "a.kvb.txt", written as text.
 */
#include "gui/SaveRules.h"

namespace kv {

SaveTarget saveTargetFor(const QString& fileName, int filterIndex)
{
    const QString txt = QStringLiteral(".txt");
    const QString kvb = QStringLiteral(".kvb");
    switch (filterIndex) {
    case 1:
        return {fileName.endsWith(txt) ? fileName : fileName + txt, false};
    case 2:
        return {fileName.endsWith(kvb) ? fileName : fileName + kvb, true};
    default:
        return {fileName, fileName.endsWith(kvb)};
    }
}

} // namespace kv
