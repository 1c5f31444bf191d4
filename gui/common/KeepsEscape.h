#pragma once
// A line the user types in inside the main window (the tree's filter, a label edited in place) takes
// Esc for itself, rather than the Exit item's shortcut ending the program.

#include <functional>

class QWidget;

namespace kv {

// From now on a plain Esc in `widget` goes to `widget` as a key press; with `onEscape`, that is
// called instead.
void keepEscape(QWidget& widget, std::function<void()> onEscape = {});

} // namespace kv
