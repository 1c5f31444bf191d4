#pragma once
// Which file Save writes, and in which form, for the name and filter choice of the Save dialog.

#include <QString>

namespace kv {

struct SaveTarget
{
    QString path;
    bool binary = false;
};

// Choice 1 (text) adds ".txt" unless the name ends exactly in ".txt"; choice 2 (binary) the same
// with ".kvb"; any other choice keeps the name and writes binary when it ends in ".kvb".
SaveTarget saveTargetFor(const QString& fileName, int filterIndex);

} // namespace kv
