#pragma once
// Dates and times as the interface language writes them, for what is printed.

#include "texts/TextTables.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kv {

// The locale whose forms `language` prints in: the user's own locale when it is of that language
// (or the C locale, for English), else the language's usual one (Russian as in Russia, English as
// in the United States).
QLocale printingLocale(Language language);

// `time` in the short form of printingLocale(language): "05.03.2024 14:07" in Russian.
QString shortDateTimeText(const QDateTime& time, Language language);

} // namespace kv
