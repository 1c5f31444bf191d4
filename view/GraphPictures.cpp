#include "view/GraphPictures.h"

// Placeholder until the frames and plots are drawn: white pictures of the right size.
namespace kv {

namespace {
QImage White(QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

void ClearGraphs(GraphPictures& pictures, const GraphSizes& sizes, const PairNameList&, const PairNameList&)
{
    pictures.wireMap = White(sizes.wireMap);
    pictures.length = White(sizes.length);
    pictures.next = White(sizes.next);
    pictures.attenuation = White(sizes.attenuation);
}

void DrawGraphs(GraphPictures&, int, const MeasurementRecord&, const CablingStandard&) {}

} // namespace kv
