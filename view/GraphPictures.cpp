/*
 * Makes the four measurement pictures and draws a record into them. ClearGraphs replaces each with
 * an empty frame, and DrawGraphs then adds the results the record's flags announce. The page
 * height given to both must agree, or curves miss their strips.
 */
#include "view/GraphPictures.h"

#include "view/GraphFrames.h"
#include "view/GraphPlots.h"

namespace kv {

void ClearGraphs(GraphPictures& pictures, const GraphSizes& sizes, const PairNameList& pairNames,
                 const PairNameList& pairLinkNames)
{
    // Each frame is composed on its own bitmap and then replaces the picture in one step.
    pictures.wireMap = WireMapFrame(sizes.wireMap);
    pictures.length = LengthFrame(sizes.length, sizes.pageHeight, pairNames);
    pictures.next = DecibelFrame(sizes.next, sizes.pageHeight, pairLinkNames, NEXT_LABEL_POINTS);
    pictures.attenuation =
        DecibelFrame(sizes.attenuation, sizes.pageHeight, pairLinkNames, ATTENUATION_LABEL_POINTS);
}

void DrawGraphs(GraphPictures& pictures, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard)
{
    // A picture whose flag is not set stays untouched.
    if (record.flags & FLAG_WIREMAP)
        PlotWireMap(pictures.wireMap, record.wireMap);
    if (record.flags & FLAG_LENGTH)
        PlotLength(pictures.length, pageHeight, record);
    if (record.flags & FLAG_NEXT)
        PlotCurves(pictures.next, pageHeight, record.next, standard.NextLimits(), false);
    // With true, limits are doubled to match samples in half decibels.
    if (record.flags & FLAG_ATTENUATION)
        PlotCurves(pictures.attenuation, pageHeight, record.attenuation, standard.AttenuationLimits(), true);
}

} // namespace kv
