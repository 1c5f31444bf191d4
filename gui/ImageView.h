#pragma once
// A picture page's picture: shows its image unscaled at the top-left corner.

#include <QImage>
#include <QWidget>

namespace kv {

class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace kv
