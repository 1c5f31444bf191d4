#pragma once
// One of the four picture pages (wire map, length, NEXT, attenuation): a page of the window that
// shows its picture at the page's own size.

#include "render/GraphPictures.h"

#include <QWidget>

namespace kv {

class PictureView;

class PicturePage : public QWidget
{
    Q_OBJECT
public:
    // The page of `kind`, named "tabWireMap" ... with its picture named "pictureWireMap" ...
    explicit PicturePage(PictureKind kind, QWidget* parent = nullptr);

    // Which of the four pictures the page shows.
    PictureKind kind() const { return m_kind; }
    // The picture shown, and showing another.
    const QImage& picture() const;
    void setPicture(const QImage& picture);

private:
    PictureKind m_kind;
    PictureView* m_view;
};

} // namespace kv
