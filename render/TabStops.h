#pragma once
// Tab stops that put the pair values of the length, noise and resistance lines of the data text in
// the same columns, whatever the captions before them in either language: on the Data page and on
// the printed report.

#include "present/InterfaceTexts.h"

#include <QStringList>

#include <functional>

class QFontMetricsF;

namespace kv {

// Where a caption (the text before a pair's label, ending in a tab) ends with tab stops `tab` apart.
using CaptionEnd = std::function<double(const QString& caption, double tab)>;

// The smallest tab distance from `smallest` on, in steps of 1 and below 8 times `smallest`, at which
// every caption ends in the same column (within half a unit); `smallest` when there is none, or no
// caption.
double alignedTabStop(const QStringList& captions, double smallest, const CaptionEnd& endOf);

// The Data page's tab distance: the smallest, wide enough for a value, at which the three captions
// of `texts` with their tabs end at the same tab stop.
double dataTextTabStop(const QFontMetricsF& metrics, const DataTextPhrases& texts);

} // namespace kv
