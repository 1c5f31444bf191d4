#pragma once
// The Undo and Redo items' captions: what the edit they would take back or do again does.

#include "session/EditHistory.h"
#include "texts/TextTables.h"

#include <QString>

namespace kv {

// The Undo and Redo items' captions in `language`: "Undo move of №3 to b.txt", or the bare "Undo"
// and "Redo" when `history` has nothing to undo or redo.
QString undoCaption(const EditHistory& history, Language language);
QString redoCaption(const EditHistory& history, Language language);

} // namespace kv
