/*
 * Picks, by picture kind, the frame to compose and the plot to draw into it. clearGraphs composes
 * all four frames and has to run before drawGraphs, which can then be called once for each record.
 * Both should be given the same page height, because the frames and the curves are each laid out
 * from the value passed to them. A kind is plotted only when the record's flag for it is set, so a
 * record without that measurement leaves the picture as it was.
 */
#include "render/GraphPictures.h"

#include "render/GraphFrames.h"
#include "render/GraphPlots.h"

namespace kv {

QImage emptyPicture(PictureKind kind, QSize size, int pageHeight, const InterfaceTexts& texts,
                    double pixelRatio)
{
    switch (kind) {
    case PictureKind::WireMap:
        return wireMapFrame(size, pixelRatio);
    case PictureKind::Length:
        return lengthFrame(size, pageHeight, texts.pairNames, pixelRatio);
    case PictureKind::Next:
        return decibelFrame(size, pageHeight, texts.pairLinkNames, NEXT_LABEL_POINTS, pixelRatio);
    case PictureKind::Attenuation:
        return decibelFrame(size, pageHeight, texts.pairLinkNames, ATTENUATION_LABEL_POINTS, pixelRatio);
    }
    // Reached only by a value outside the four kinds; the result is then a null image.
    return {};
}

void plotRecord(QImage& picture, PictureKind kind, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard)
{
    switch (kind) {
    case PictureKind::WireMap:
        if (record.flags & FLAG_WIREMAP)
            plotWireMap(picture, record.values().wireMap);
        break;
    case PictureKind::Length:
        if (record.flags & FLAG_LENGTH)
            plotLength(picture, pageHeight, record);
        break;
    case PictureKind::Next:
        if (record.flags & FLAG_NEXT)
            plotCurves(picture, pageHeight, record.values().next, standard.nextLimits(), false);
        break;
    case PictureKind::Attenuation:
        if (record.flags & FLAG_ATTENUATION)
            plotCurves(picture, pageHeight, record.values().attenuation, standard.attenuationLimits(), true);
        break;
    }
}

// Attenuation leaves the switch by its break and takes the return after it, so that every path has
// a reference to give back. The reference points into this object and lasts no longer than it
// does.
QImage& GraphPictures::operator[](PictureKind kind)
{
    switch (kind) {
    case PictureKind::WireMap:
        return wireMap;
    case PictureKind::Length:
        return length;
    case PictureKind::Next:
        return next;
    case PictureKind::Attenuation:
        break;
    }
    return attenuation;
}

void clearGraphs(GraphPictures& pictures, const GraphSizes& sizes, const InterfaceTexts& texts)
{
    // Each frame is composed on its own bitmap and then replaces the picture in one step.
    pictures.wireMap = emptyPicture(PictureKind::WireMap, sizes.wireMap, sizes.pageHeight, texts);
    pictures.length = emptyPicture(PictureKind::Length, sizes.length, sizes.pageHeight, texts);
    pictures.next = emptyPicture(PictureKind::Next, sizes.next, sizes.pageHeight, texts);
    pictures.attenuation = emptyPicture(PictureKind::Attenuation, sizes.attenuation, sizes.pageHeight, texts);
}

void drawGraphs(GraphPictures& pictures, int pageHeight, const MeasurementRecord& record,
                const CablingStandard& standard)
{
    for (const PictureKind kind : PICTURE_KINDS)
        plotRecord(pictures[kind], kind, pageHeight, record, standard);
}

} // namespace kv
