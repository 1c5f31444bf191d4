#pragma once
// What a failure says to the user, in the interface language.

#include "base/Result.h"
#include "texts/TextTables.h"

#include <QString>

namespace kv {

// The failure's text from the table of `table`: the words of its kind, with the file or folder
// (%1 in the table) and the reason (%2: the system's reason or the detail) put in.
QString failureText(const Failure& failure, Language table);

// Whether the words of `kind` name the file or folder concerned (%1): the others are said where the
// file is in sight, and a terminal names it before them.
bool failureTextNamesPath(FailureKind kind);

// The system's reason for the error number `error` in the table's language where the tables hold
// its words (the common ones of files and the network), else the C library's own words.
QString systemReasonText(int error, Language table);

} // namespace kv
