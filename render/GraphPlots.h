#pragma once
// One record's plots, drawn straight into the frames: wire map, length traces with their markers,
// and the NEXT and attenuation curves with the standard's limit lines.

#include "model/MeasurementRecord.h"
#include "model/Standards.h"

#include <QImage>

#include <cstdint>
#include <span>

namespace kv {

// Replaces the whole wire map picture: border, wire lines, connections and breaks.
void plotWireMap(QImage& picture, const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap);

// Traces of the four pairs and a marker at each pair's length.
void plotLength(QImage& picture, int pageHeight, const MeasurementRecord& record);

using FrequencyCurves = std::array<std::array<std::int8_t, FREQUENCY_SAMPLES>, PAIR_COUNT>;

// NEXT curves in dB (halfDecibels false) or attenuation curves in half dB (true), with the limit
// line in every strip; attenuation limits are doubled into the samples' units.
void plotCurves(QImage& picture, int pageHeight, const FrequencyCurves& curves,
                std::span<const LimitPoint> limits, bool halfDecibels);

} // namespace kv
