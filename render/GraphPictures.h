#pragma once
// The four measurement pictures of the picture pages: their empty frames and the plots.

#include "model/MeasurementRecord.h"
#include "model/Standards.h"
#include "present/InterfaceTexts.h"

#include <QImage>
#include <QSize>

namespace kv {

struct GraphPictures
{
    QImage wireMap;
    QImage length;
    QImage next;
    QImage attenuation;
};

struct GraphSizes
{
    QSize wireMap; // each picture's W x H: the size of its page
    QSize length;
    QSize next;
    QSize attenuation;
    int pageHeight = 0; // Hp, the height of the Data page; the strips are computed from it
};

// Replaces the four pictures with their empty frames at the given sizes.
void clearGraphs(GraphPictures& pictures, const GraphSizes& sizes, const PairCaptions& pairNames,
                 const PairCaptions& pairLinkNames);

// Plots one record into the frames that ClearGraphs left; curves of several records lie on top.
void drawGraphs(GraphPictures& pictures, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard);

} // namespace kv
