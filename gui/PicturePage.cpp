/*
 * Wraps one picture view in a page that fills itself with it; the kind given at construction fixes
 * the object names, and the picture itself is kept by the view.
 */
#include "gui/PicturePage.h"

#include "gui/PictureView.h"

#include <QVBoxLayout>

namespace kv {

namespace {

QString nameOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::WireMap:
        return QStringLiteral("WireMap");
    case PictureKind::Length:
        return QStringLiteral("Length");
    case PictureKind::Next:
        return QStringLiteral("Next");
    case PictureKind::Attenuation:
        break;
    }
    return QStringLiteral("Attenuation");
}

} // namespace

PicturePage::PicturePage(PictureKind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_view(new PictureView(this))
{
    // For PictureKind::Next the names are "tabNext" and "pictureNext".
    setObjectName(QStringLiteral("tab") + nameOf(kind));
    m_view->setObjectName(QStringLiteral("picture") + nameOf(kind));
    auto* layout = new QVBoxLayout(this);
    // Without margins the view gets the whole area of the page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

const QImage& PicturePage::picture() const
{
    return m_view->picture();
}

void PicturePage::setPicture(const QImage& picture)
{
    m_view->setPicture(picture);
}

} // namespace kv
