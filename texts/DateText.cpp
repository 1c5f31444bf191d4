#include "texts/DateText.h"

namespace kv {

QLocale printingLocale(Language language)
{
    // QLocale() is the system's locale unless a test set another.
    const QLocale own;
    if (language == Language::Russian)
        return own.language() == QLocale::Russian ? own : QLocale(QLocale::Russian, QLocale::Russia);
    if (own.language() == QLocale::English || own.language() == QLocale::C)
        return own;
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString shortDateTimeText(const QDateTime& time, Language language)
{
    return printingLocale(language).toString(time, QLocale::ShortFormat);
}

} // namespace kv
