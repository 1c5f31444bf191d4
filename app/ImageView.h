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

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace kv
