#include "render/GraphPictures.h"

#include "render/GraphFrames.h"
#include "render/GraphPlots.h"

namespace kv {

void clearGraphs(GraphPictures& pictures, const GraphSizes& sizes, const PairCaptions& pairNames,
                 const PairCaptions& pairLinkNames)
{
    // Each frame is composed on its own bitmap and then replaces the picture in one step.
    pictures.wireMap = wireMapFrame(sizes.wireMap);
    pictures.length = lengthFrame(sizes.length, sizes.pageHeight, pairNames);
    pictures.next = decibelFrame(sizes.next, sizes.pageHeight, pairLinkNames, NEXT_LABEL_POINTS);
    pictures.attenuation =
        decibelFrame(sizes.attenuation, sizes.pageHeight, pairLinkNames, ATTENUATION_LABEL_POINTS);
}

void drawGraphs(GraphPictures& pictures, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard)
{
    if (record.flags & FLAG_WIREMAP)
        plotWireMap(pictures.wireMap, record.wireMap);
    if (record.flags & FLAG_LENGTH)
        plotLength(pictures.length, pageHeight, record);
    if (record.flags & FLAG_NEXT)
        plotCurves(pictures.next, pageHeight, record.next, standard.nextLimits(), false);
    if (record.flags & FLAG_ATTENUATION)
        plotCurves(pictures.attenuation, pageHeight, record.attenuation, standard.attenuationLimits(), true);
}

} // namespace kv
