#pragma once
// One of the four picture pages (wire map, length, NEXT, attenuation): a page of the window that
// shows its picture at the page's own size.

#include "gui/pages/SelectionPage.h"
#include "render/DetailedPlot.h"
#include "render/GraphPictures.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class PictureView;
class Presenter;

class PicturePage : public QWidget, public SelectionPage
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
    // Draws the picture of `shown` at the page's size, with the certificate's plots when
    // `detailed` gives their texts. A node of a few hundred reports is drawn at once; a bigger one
    // on a worker thread from copies of its records, its empty frame and a busy cursor shown
    // meanwhile, so that the window goes on. A later call replaces a drawing not yet done.
    void showPicture(const std::shared_ptr<const Presenter>& shown,
                     const std::optional<DetailedPlotTexts>& detailed);
    // The selection's picture, as showPicture(), drawn at the page's size.
    void showSelection(const ShownSelection& selection) override
    {
        showPicture(selection.presenter, selection.detailedPlots);
    }
    bool drawnToSize() const override { return true; }

    // Whether a picture is being drawn on a worker thread.
    bool isDrawing() const { return m_drawingAside; }

private:
    PictureKind m_kind;
    PictureView* m_view;
    std::uint64_t m_drawing = 0; // the latest drawing asked for: a result of an earlier one is dropped
    bool m_drawingAside = false;
};

} // namespace kv
