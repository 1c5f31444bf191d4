#include "gui/pages/PicturePage.h"

#include "gui/pages/PictureView.h"
#include "render/Presenter.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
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

// From this many reports on, a picture is drawn on a worker thread: a few hundred take a few
// tens of milliseconds, ten thousand nearly half a second.
constexpr std::size_t DRAWN_ASIDE_FROM = 1000;
// The detailed plots draw every curve smoothed and translucent, some hundred times slower: a few
// dozen reports already take longer than the window may wait.
constexpr std::size_t DETAILED_DRAWN_ASIDE_FROM = 20;

QImage drawn(const Presenter& shown, PictureKind kind, QSize size, double pixelRatio,
             const std::optional<DetailedPlotTexts>& detailed)
{
    return detailed ? shown.detailedPicture(kind, size, pixelRatio, *detailed)
                    : shown.picture(kind, size, size.height(), pixelRatio);
}

} // namespace

PicturePage::PicturePage(PictureKind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_view(new PictureView(this))
{
    setObjectName(QStringLiteral("tab") + nameOf(kind));
    m_view->setObjectName(QStringLiteral("picture") + nameOf(kind));
    auto* layout = new QVBoxLayout(this);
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

void PicturePage::showPicture(const std::shared_ptr<const Presenter>& shown,
                              const std::optional<DetailedPlotTexts>& detailed)
{
    // Drawn at the size of the page; hidden pages have the same size when they are shown.
    const QSize size = this->size();
    const double pixelRatio = devicePixelRatioF();
    const std::uint64_t drawing = ++m_drawing;
    if (shown->reportCount() < (detailed ? DETAILED_DRAWN_ASIDE_FROM : DRAWN_ASIDE_FROM)) {
        m_drawingAside = false;
        unsetCursor();
        setPicture(drawn(*shown, m_kind, size, pixelRatio, detailed));
        return;
    }
    setPicture(drawn(*shown->recordsCopy(0), m_kind, size, pixelRatio, detailed));
    setCursor(Qt::BusyCursor);
    m_drawingAside = true;
    // The worker reads copies of the records: the nodes may change or go meanwhile.
    std::shared_ptr<const Presenter> copy = shown->recordsCopy();
    auto promise = std::make_shared<QPromise<QImage>>();
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, drawing] {
        if (drawing == m_drawing) {
            setPicture(watcher->result());
            unsetCursor();
            m_drawingAside = false;
        }
        watcher->deleteLater();
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, copy, kind = m_kind, size, pixelRatio, detailed] {
        promise->addResult(drawn(*copy, kind, size, pixelRatio, detailed));
        promise->finish();
    });
}

} // namespace kv
