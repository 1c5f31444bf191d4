#pragma once
// The two interface text tables carried with the program.

#include "present/CachedTexts.h"

#include <QString>

namespace kv {

enum class TextTable
{
    ENG_STRING,
    RUS_STRING
};

// The text of `key` in `table`; the empty text for a key the table does not hold.
QString loadText(const char* key, TextTable table);

// The 23 cached texts of a table, in UTF-8.
CachedTexts loadCachedTexts(TextTable table);
PairNameList loadPairNames(TextTable table);     // STR_PAIR_TX .. STR_PAIR_BI4
PairNameList loadPairLinkNames(TextTable table); // STR_PAIR_TX_RX .. STR_PAIR_BI4_BI3

} // namespace kv
