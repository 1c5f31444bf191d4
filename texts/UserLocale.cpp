/*
 * Reads the decimal separator from the system's locale, not from the program's default QLocale, as
 * UTF-8.
 */
#include "texts/UserLocale.h"

#include <QLocale>

namespace kv {

std::string systemDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace kv
