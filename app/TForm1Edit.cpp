// Tree editing: copy, move and delete reports between files, by pop-up menu and by dragging.

#include "app/TForm1.h"

namespace kv {

void TForm1::TreeViewDragOver(QDragMoveEvent*) {}

void TForm1::TreeViewDragDrop(QDropEvent*) {}

void TForm1::Copy1Click() {}

void TForm1::Move1Click() {}

void TForm1::TreeViewMouseUp(QMouseEvent*) {}

void TForm1::Delete1Click() {}

} // namespace kv
