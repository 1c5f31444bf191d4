#pragma once
// The program's windows, created in their order: the main window, the About box, the Options dialog.

#include "gui/TForm1.h"

#include <memory>

namespace kv {

class Dialogs;

// The main window; the About box and the Options dialog belong to it and go with it.
std::unique_ptr<TForm1> createForms(Dialogs& dialogs, const QString& settingsFolder = {});

} // namespace kv
