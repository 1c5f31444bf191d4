#pragma once
// Tab stops of the data text control, chosen so that the pair values of the length, noise and
// resistance lines stand in the same columns in either language.

#include "present/InterfaceTexts.h"

class QFontMetricsF;

namespace kv {

// The smallest tab distance, wide enough for a value, at which the three captions with their tabs
// end at the same tab stop.
double dataTextTabStop(const QFontMetricsF& metrics, const DataTextPhrases& texts);

} // namespace kv
