/*
 * Turns the 8 x 8 wire map into a list of named faults and writes them as text. The map is first
 * reduced to yes or no per connection; then one pass per kind of fault runs over it, from opens to
 * miswires. The passes share a table of explained connections, and the miswire pass must come last
 * because it reports whatever the others left unmarked. Wires count from 0 inside the passes and
 * from 1 in the faults.
 */
#include "model/WireMapFaults.h"

#include "model/WireMap.h"

namespace kv {

namespace {

constexpr int WIRES = 8;

// The wires of each pair, from 0: 1-2, 3-6, 4-5, 7-8.
constexpr std::array<std::array<int, 2>, 4> PAIRS = {{{0, 1}, {2, 5}, {3, 4}, {6, 7}}};

// The wires of a 2-pair cable, from 0: 1, 2, 3 and 6.
constexpr std::array<bool, WIRES> TWO_PAIR_WIRES = {true, true, true, false, false, true, false, false};

// The map as plain connections, rows being near-end wires. Near wire 3 to far wire 6 is row 2,
// column 5, which is cell 21.
class Connections
{
public:
    explicit Connections(const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap)
    {
        for (int r = 0; r < WIRES; ++r)
            for (int c = 0; c < WIRES; ++c)
                m_connected[std::size_t(r)][std::size_t(c)] =
                    isConnection(wireMap[std::size_t(r * WIRES + c)]);
    }

    bool connected(int nearEnd, int farEnd) const
    {
        return m_connected[std::size_t(nearEnd)][std::size_t(farEnd)];
    }

    // Whether near-end wire `nearEnd` reaches far-end wire `farEnd` and no other.
    bool onlyTo(int nearEnd, int farEnd) const
    {
        // Compares the whole row, so one extra connection is enough to fail. This keeps a short
        // from also counting as a reversed pair: there each wire still reaches its own far end as
        // well.
        for (int c = 0; c < WIRES; ++c)
            if (connected(nearEnd, c) != (c == farEnd))
                return false;
        return true;
    }

    bool reachesNone(int nearEnd) const
    {
        for (int c = 0; c < WIRES; ++c)
            if (connected(nearEnd, c))
                return false;
        return true;
    }

private:
    std::array<std::array<bool, WIRES>, WIRES> m_connected{};
};

} // namespace

std::vector<WireFault> wireMapFaults(const std::array<std::uint8_t, WIREMAP_CELLS>& wireMap, bool pairs4)
{
    const Connections c(wireMap);
    // The connections off the diagonal that a named fault explains; the rest are miswires.
    std::array<std::array<bool, WIRES>, WIRES> explained{};
    const auto explain = [&explained](int nearEnd, int farEnd) {
        explained[std::size_t(nearEnd)][std::size_t(farEnd)] = true;
    };
    std::vector<WireFault> faults;

    // A row holding just a break value such as 233 is open too, since that is no connection.
    for (int w = 0; w < WIRES; ++w)
        if ((pairs4 || TWO_PAIR_WIRES[std::size_t(w)]) && c.reachesNone(w))
            faults.push_back({WireFaultKind::Open, {w + 1}});

    // Both directions and both straight connections are required; a lone connection from 1 to 2
    // becomes a miswire. Three wires joined together give three shorts, such as 1-2, 1-3 and 2-3.
    for (int a = 0; a < WIRES; ++a)
        for (int b = a + 1; b < WIRES; ++b)
            if (c.connected(a, a) && c.connected(b, b) && c.connected(a, b) && c.connected(b, a)) {
                faults.push_back({WireFaultKind::Short, {a + 1, b + 1}});
                explain(a, b);
                explain(b, a);
            }

    for (const auto& [a, b] : PAIRS)
        if (c.onlyTo(a, b) && c.onlyTo(b, a)) {
            faults.push_back({WireFaultKind::ReversedPair, {a + 1, b + 1}});
            explain(a, b);
            explain(b, a);
        }

    // Starting j after i reports two crossed pairs once, with the pair listed earlier in PAIRS
    // first. The wires must keep their places: 1 to 3, 2 to 6 and back. If the pairs are also
    // turned over, with 1 to 6 and 2 to 3, this does not match and each connection ends up as a
    // miswire.
    for (std::size_t i = 0; i < PAIRS.size(); ++i)
        for (std::size_t j = i + 1; j < PAIRS.size(); ++j) {
            const auto& [a1, b1] = PAIRS[i];
            const auto& [a2, b2] = PAIRS[j];
            if (c.onlyTo(a1, a2) && c.onlyTo(a2, a1) && c.onlyTo(b1, b2) && c.onlyTo(b2, b1)) {
                faults.push_back({WireFaultKind::CrossedPairs, {a1 + 1, b1 + 1, a2 + 1, b2 + 1}});
                explain(a1, a2);
                explain(a2, a1);
                explain(b1, b2);
                explain(b2, b1);
            }
        }

    for (int r = 0; r < WIRES; ++r)
        for (int col = 0; col < WIRES; ++col)
            if (r != col && c.connected(r, col) && !explained[std::size_t(r)][std::size_t(col)])
                faults.push_back({WireFaultKind::Miswire, {r + 1, col + 1}});
    return faults;
}

std::string faultWires(const WireFault& fault)
{
    // A fault can be built with fewer wires than its kind needs; a question mark then stands in
    // for the missing one.
    const auto wire = [&fault](std::size_t i) {
        return i < fault.wires.size() ? std::to_string(fault.wires[i]) : std::string("?");
    };
    switch (fault.kind) {
    case WireFaultKind::Open:
        return wire(0);
    case WireFaultKind::Short:
    case WireFaultKind::ReversedPair:
        return wire(0) + "-" + wire(1);
    case WireFaultKind::CrossedPairs:
        return wire(0) + "-" + wire(1) + "/" + wire(2) + "-" + wire(3);
    case WireFaultKind::Miswire:
        break;
    }
    return wire(0) + ">" + wire(1);
}

std::string faultCode(const WireFault& fault)
{
    // The miswire wording is the starting value, so a kind without a case of its own gets it too,
    // matching the last return of faultWires.
    const char* name = "miswired ";
    switch (fault.kind) {
    case WireFaultKind::Open:
        name = "open ";
        break;
    case WireFaultKind::Short:
        name = "short ";
        break;
    case WireFaultKind::ReversedPair:
        name = "reversed pair ";
        break;
    case WireFaultKind::CrossedPairs:
        name = "crossed pairs ";
        break;
    case WireFaultKind::Miswire:
        break;
    }
    return name + faultWires(fault);
}

// No faults give an empty text. An open and a short give "open 4; short 1-2".
std::string faultCodes(const std::vector<WireFault>& faults)
{
    std::string text;
    for (const WireFault& fault : faults) {
        if (!text.empty())
            text += "; ";
        text += faultCode(fault);
    }
    return text;
}

} // namespace kv
