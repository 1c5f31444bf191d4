#include "render/TabStops.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Where a text that runs up to a tab ends, with every tab moving to the next tab stop.
double tabColumn(const QFontMetricsF& metrics, const QString& text, double tab)
{
    double x = 0;
    for (const QString& part : text.split(QLatin1Char('\t'))) {
        x += metrics.horizontalAdvance(part);
        x = (std::floor(x / tab) + 1) * tab; // every part ends in a tab, the last one too
    }
    return x;
}

} // namespace

double alignedTabStop(const QStringList& captions, double smallest, const CaptionEnd& endOf)
{
    if (captions.isEmpty())
        return smallest;
    for (double tab = smallest; tab < smallest * 8; tab += 1) {
        const double first = endOf(captions.first(), tab);
        if (std::all_of(captions.begin(), captions.end(),
                        [&](const QString& c) { return std::abs(endOf(c, tab) - first) < 0.5; }))
            return tab;
    }
    return smallest;
}

double dataTextTabStop(const QFontMetricsF& metrics, const DataTextPhrases& texts)
{
    // The captions as the data text lines begin: caption, its own tabs, then the tab before "TX:".
    const QStringList captions = {
        QString::fromStdString(texts.lengthMetres) + QStringLiteral("\t\t"),
        QString::fromStdString(texts.noiseDecibels) + QStringLiteral("\t"),
        QString::fromStdString(texts.resistanceOhms) + QStringLiteral("\t"),
    };
    double widest = 0;
    for (const char* sample : {"BI4:", "-100.5", ">1000"})
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(sample)));
    const double smallest = std::ceil(widest + metrics.averageCharWidth());
    return alignedTabStop(captions, smallest, [&](const QString& caption, double tab) {
        return tabColumn(metrics, caption, tab);
    });
}

} // namespace kv
