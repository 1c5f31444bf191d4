#pragma once
// The eight cabling standards and their NEXT and attenuation limit tables.

#include <span>

namespace kv {

struct LimitPoint
{
    double frequency; // hertz
    double limit;     // decibels, always negative
};

// The 100 NEXT and attenuation samples of a pair span 200 MHz, one sample per 2 MHz.
constexpr double FREQUENCY_SPAN_HZ = 200000000.0;

constexpr int STANDARD_COUNT = 8;

struct CablingStandard
{
    const char* name;        // display name, shown in the data text
    const char* menuCaption; // caption of its Edit menu item
    const char* shortName;   // one word for the command line: "cat5e", "classD"
    // The tables as stored; only the first `count` points of each are used.
    std::span<const LimitPoint> nextTable;
    std::span<const LimitPoint> attenuationTable;
    int count;

    std::span<const LimitPoint> nextLimits() const { return nextTable.first(count); }
    std::span<const LimitPoint> attenuationLimits() const { return attenuationTable.first(count); }
};

// The standard of an index; an index outside 0..7 gives standard 0.
const CablingStandard& standardAt(int index);
// The index itself when it is 0..7, else 0.
int validStandardIndex(int index);
// The index of `standard`, one of the eight.
int indexOfStandard(const CablingStandard& standard);
// Whether `standard` is a TIA/EIA one, which judges a cable's length; the ISO/IEC ones only show it.
bool judgesLength(const CablingStandard& standard);

} // namespace kv
