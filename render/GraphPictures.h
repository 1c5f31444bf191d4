#pragma once
// The four measurement pictures of the picture pages: each one's empty frame, and one record's
// plots drawn into it.

#include "model/MeasurementRecord.h"
#include "model/Standards.h"
#include "present/InterfaceTexts.h"

#include <QImage>
#include <QSize>

#include <array>

namespace kv {

enum class PictureKind
{
    WireMap,
    Length,
    Next,
    Attenuation
};

// The four, in the order of their pages.
constexpr std::array<PictureKind, 4> PICTURE_KINDS = {PictureKind::WireMap, PictureKind::Length,
                                                      PictureKind::Next, PictureKind::Attenuation};

// The empty frame of a picture of `size`, its strips laid out for a page `pageHeight` high and
// captioned with the pair names of `texts`, drawn for a screen of the device pixel ratio
// `pixelRatio` (1: one bitmap pixel to each of the picture's).
QImage emptyPicture(PictureKind kind, QSize size, int pageHeight, const InterfaceTexts& texts,
                    double pixelRatio = 1);

// Plots what `record` measured of the picture's kind into `picture`, which holds its frame; the
// curves of several records lie on top of each other, the wire map shows the last one.
void plotRecord(QImage& picture, PictureKind kind, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard);

// All four pictures at once.
struct GraphPictures
{
    QImage wireMap;
    QImage length;
    QImage next;
    QImage attenuation;

    // The picture of `kind`.
    QImage& operator[](PictureKind kind);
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
void clearGraphs(GraphPictures& pictures, const GraphSizes& sizes, const InterfaceTexts& texts);

// Plots one record into the frames that clearGraphs left; curves of several records lie on top.
void drawGraphs(GraphPictures& pictures, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard);

} // namespace kv
