#pragma once
// The key by which a job finds a report again: a fingerprint of the measurement itself, so that a
// label stays with its report when the report is moved or copied to another file, saved as text or
// binary, read back, or its file reordered.

#include "model/MeasurementRecord.h"

#include <string>

namespace kv {

// The measurement of `record` in the one form that a text and a binary save both give back: the
// device number, the lengths, resistances and noise as the text form writes them (one decimal),
// the wire map, the length traces, NEXT and attenuation. Left out are what a save changes: the tag
// (a text report without identification line gets one), the flags (a text file carries none) and
// the velocity factor (text keeps three decimals, binary two).
std::string canonicalMeasurement(const MeasurementRecord& record);

// The SHA-256 of canonicalMeasurement, 64 lower-case hexadecimal digits. Two reports share a key
// only when they hold the same measurement: a copy of a report, above all.
std::string measurementKey(const MeasurementRecord& record);

} // namespace kv
