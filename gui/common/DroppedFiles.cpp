/*
 * Picks the local paths out of a drag's addresses, skipping remote ones; null data gives an empty
 * list.
 */
#include "gui/common/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace kv {

QStringList localFiles(const QMimeData* mime)
{
    QStringList paths;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    return paths;
}

} // namespace kv
