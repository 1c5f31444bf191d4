#pragma once
// The two interface text tables carried with the program, English and Russian, and what is built
// from them: the texts of the data text and the pictures.

#include "present/InterfaceTexts.h"

#include <QString>

namespace kv {

// The interface language: which table the texts come from.
enum class Language
{
    English,
    Russian
};

// The text of `key` (MENU_OPEN, STR_DATA ...) in the table of `language`; the empty text for a key
// the table does not hold.
QString loadText(const char* key, Language language);

// The data text's phrases and the pictures' strip captions in `language`.
InterfaceTexts interfaceTexts(Language language);

} // namespace kv
