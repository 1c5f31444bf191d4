#pragma once
// The headers of the text report format (the lines that begin and end a report and open each of its
// sections), recognised at a byte, and the states a scan passes through from one to the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kv {

// Where a scan of text reports stands: between reports, or after the header it took last.
enum class ScanState : std::uint8_t
{
    Idle,     // between reports
    Skipping, // an error entry was just added; further errors add nothing until a report begins
    Begun,
    Identified,
    ResistanceRead,
    NoiseRead,
    LengthsRead,
    LengthTraceTX,
    LengthTraceRX,
    LengthTraceBI3,
    LengthTraceBI4,
    NextTX,
    NextRX,
    NextBI3,
    NextBI4,
    AttenuationTX,
    AttenuationRX,
    AttenuationBI3,
    AttenuationBI4,
    WiresRead,
};

// The headers of the format, the three groups of per-pair sections once each.
enum class ReportHeader : std::uint8_t
{
    Begin,
    Identification,
    Resistance,
    Noise,
    Lengths,
    LengthTrace, // + pair
    Next,        // + pair
    Attenuation, // + pair
    Wires,
    End,
};

// A header found at a byte: which one, its pair, and the bytes it takes.
struct HeaderMatch
{
    ReportHeader header;
    int pair;           // 0..3 for the three groups of per-pair sections
    std::size_t length; // bytes of the literal
};

// The number of characters of `literal`, its terminating zero not counted.
constexpr std::size_t literalLength(const char* literal)
{
    return std::char_traits<char>::length(literal);
}

// Whether the `available` bytes at `p` begin with the `length` characters of `literal`.
inline bool startsWith(const std::uint8_t* p, std::size_t available, const char* literal, std::size_t length)
{
    return available >= length && std::memcmp(p, literal, length) == 0;
}

// The bytes a header can start with; the binary mark "KV" is among them. Every other byte is
// passed over without further tests.
constexpr std::array<bool, 256> makeStartBytes()
{
    std::array<bool, 256> table{};
    for (char c : {'K', '-', '[', 'R', 'N', 'L', 'A', 'W'})
        table[static_cast<std::uint8_t>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> HEADER_START_BYTES = makeStartBytes();

// The header at `p` (with `available` bytes from there) into `m`; false when none begins there.
bool matchHeader(const std::uint8_t* p, std::size_t available, HeaderMatch& m);
// The state a scan is in after taking header `h`; Idle for Begin and End.
ScanState stateAfter(const HeaderMatch& h);
// Whether a scan in state `s` takes header `h` as the next part of the report it reads.
bool acceptsHeader(const HeaderMatch& h, ScanState s);
// The record's flag for the section header `h` opens; 0 for the others.
std::uint32_t sectionFlag(ReportHeader h);

} // namespace kv
