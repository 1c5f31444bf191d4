#pragma once
// The program's windows, created in their order: the main window, then the About box.

#include "app/TForm1.h"

#include <memory>

namespace kv {

class Dialogs;

// The main window with its About box; the other windows belong to the main window and go with it.
std::unique_ptr<TForm1> CreateForms(Dialogs& dialogs, const QString& settingsFolder = {});

} // namespace kv
