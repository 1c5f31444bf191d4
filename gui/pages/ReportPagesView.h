#pragma once
// The printed report's pages on screen, one below the other, each fitted into the view: only the
// pages in sight are painted, so that a node of thousands of pages shows at once.

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QRectF>
#include <QSizeF>

#include <memory>

namespace kv {

class ReportLayout;

class ReportPagesView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPagesView(QWidget* parent = nullptr);
    ~ReportPagesView() override;

    // Shows the pages of `layout`, laid out for paper of `paper` size with its paint area at
    // `paintArea` (both in the layout's device pixels), with `printed` in their footers; from the top.
    void setReport(std::shared_ptr<const ReportLayout> layout, QSizeF paper, QRectF paintArea,
                   const QDateTime& printed);
    int pageCount() const;
    // The page at `point` in the viewport, from 0; -1 between pages or with none.
    int pageAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Screen pixels for one of the layout's device pixels: a whole page fits in the viewport.
    double scale() const;
    // A page's height on screen, and the distance from one page's top to the next one's.
    double pageHeight() const { return m_paper.height() * scale(); }
    double pageStride() const;
    void updateScrollBars();

    std::shared_ptr<const ReportLayout> m_layout;
    QSizeF m_paper;
    QRectF m_paintArea;
    QDateTime m_printed;
};

} // namespace kv
