#include "files/ReportEntry.h"

#include <string>

namespace kv {

std::string reportEntryText(std::uint32_t number, bool error)
{
    std::string text = "\xE2\x84\x96"; // the numero sign
    text += std::to_string(number);
    if (error)
        text += " - ERROR";
    return text;
}

} // namespace kv
