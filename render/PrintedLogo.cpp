#include "render/PrintedLogo.h"

// The logo lives in a resource library of its own; name it here so the linker keeps it.
static void initPrintedImages()
{
    Q_INIT_RESOURCE(images);
}

namespace kv {

const QImage& printedLogo()
{
    static const QImage logo = [] {
        initPrintedImages();
        return QImage(QStringLiteral(":/images/selvika-logo.png"));
    }();
    return logo;
}

} // namespace kv
