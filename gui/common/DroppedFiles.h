#pragma once
// The local files a drag from the file manager carries: what a drop on the window or on the tree
// opens.

#include <QStringList>

class QMimeData;

namespace kv {

// The local files a drag carries, in the order the file manager gives them; none for other data.
QStringList localFiles(const QMimeData* mime);

} // namespace kv
