#pragma once
// The faults of a wire map, named as an installer names them: open, short, reversed pair, crossed
// pairs, miswire.

#include "model/MeasurementRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

enum class WireFaultKind
{
    Open,         // a wire that reaches no far end
    Short,        // two wires that each reach their own far end and the other's
    ReversedPair, // the two wires of one pair swapped
    CrossedPairs, // two pairs swapped wire for wire
    Miswire,      // any other connection from a near-end wire to another wire's far end
};

// One fault and the wires it concerns, numbered 1 to 8: an open its wire; a short and a reversed pair
// their two wires, the lower first; crossed pairs the wires of the first pair, then of the second,
// each as the pair is named (1-2, 3-6, 4-5, 7-8); a miswire its near-end wire, then the far-end one.
struct WireFault
{
    WireFaultKind kind = WireFaultKind::Open;
    std::vector<int> wires;

    bool operator==(const WireFault&) const = default;
};

// The faults of `wireMap` read as near-end wire (row) to far-end wire (column), a connection being a
// value of 32 to 231: first the opens, then the shorts, reversed pairs, crossed pairs and miswires,
// each kind in the order of its first wire. Of a 2-pair cable only wires 1, 2, 3 and 6 can be open.
// A connection off the diagonal that no other kind explains is a miswire, so a map the evaluation
// finds not correct always has a fault; one it finds correct may still show one (a connection below
// the diagonal that the evaluation passes over), which is why callers ask only for a map not correct.
std::vector<WireFault> wireMapFaults(const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap, bool pairs4);

// The wires of a fault as its name shows them: "4", "1-2", "3-6", "1-2/3-6", "1>3".
std::string faultWires(const WireFault& fault);

// A fault in the words scripts read, whatever the interface language: "open 4", "short 1-2",
// "reversed pair 3-6", "crossed pairs 1-2/3-6", "miswired 1>3".
std::string faultCode(const WireFault& fault);

// The faults' codes joined by "; ".
std::string faultCodes(const std::vector<WireFault>& faults);

} // namespace kv
