#pragma once
// A picture page's picture: shows its image unscaled at the top-left corner, white around it.

#include <QImage>
#include <QWidget>

namespace kv {

class PictureView : public QWidget
{
    Q_OBJECT
public:
    // A view showing no image: white.
    explicit PictureView(QWidget* parent = nullptr);

    // The image shown.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace kv
