/*
 * Recognises report headers at a byte and keeps the rules for their order. The scanner calls
 * matchHeader first, then asks acceptsHeader whether the match fits its current state; once the
 * section's contents are read, sectionFlag marks the record and stateAfter gives the next state.
 * The functions here store nothing between calls: the position lies in the caller's ScanState, the
 * find in its HeaderMatch.
 */
#include "files/TextReportHeaders.h"

#include "model/MeasurementRecord.h"

#include <utility>

namespace kv {

namespace {

constexpr char BEGIN_LINE[] = "---Report begin---";
// The two spaces after "end" belong to the literal and make it 18 characters, as long as the begin
// line.
constexpr char END_LINE[] = "---Report end  ---";
constexpr char IDENTIFICATION[] = "[Vantrel ";
constexpr char RESISTANCE[] = "Resistance, Ohm";
constexpr char NOISE[] = "Noise, dB";
constexpr char LENGTHS[] = "Lengths, m";
// Literals ending in "[Pair " are only prefixes; matchPair must recognise what follows.
constexpr char LENGTH_TRACE[] = "Length data [Pair ";
constexpr char NEXT[] = "NEXT, dB [Pair ";
constexpr char ATTENUATION[] = "Attenuation, dB [Pair ";
constexpr char WIRES[] = "Wires data";

bool isSectionBoundary(ScanState s)
{
    // Of each group of pairs only the last state, BI4, counts, so a group once begun must be
    // completed before another section or the end line. Idle and Skipping do not count, which
    // keeps sections from being taken outside a report.
    switch (s) {
    case ScanState::Begun:
    case ScanState::Identified:
    case ScanState::ResistanceRead:
    case ScanState::NoiseRead:
    case ScanState::LengthsRead:
    case ScanState::LengthTraceBI4:
    case ScanState::NextBI4:
    case ScanState::AttenuationBI4:
    case ScanState::WiresRead:
        return true;
    default:
        return false;
    }
}

ScanState groupState(ScanState first, int pair)
{
    // Relies on ScanState listing each group's states consecutively in the order TX, RX, BI3, BI4:
    // NextTX with pair 2 gives NextBI3. `pair` must be 0 to 3, or the result lands in another
    // section's states.
    return static_cast<ScanState>(static_cast<int>(first) + pair);
}

} // namespace

ScanState stateAfter(const HeaderMatch& h)
{
    switch (h.header) {
    case ReportHeader::Identification:
        return ScanState::Identified;
    case ReportHeader::Resistance:
        return ScanState::ResistanceRead;
    case ReportHeader::Noise:
        return ScanState::NoiseRead;
    case ReportHeader::Lengths:
        return ScanState::LengthsRead;
    case ReportHeader::LengthTrace:
        return groupState(ScanState::LengthTraceTX, h.pair);
    case ReportHeader::Next:
        return groupState(ScanState::NextTX, h.pair);
    case ReportHeader::Attenuation:
        return groupState(ScanState::AttenuationTX, h.pair);
    case ReportHeader::Wires:
        return ScanState::WiresRead;
    // The scanner sets the state for these two itself, Begun after an opening begin line and Idle
    // after an end line.
    case ReportHeader::Begin:
    case ReportHeader::End:
        break;
    }
    return ScanState::Idle;
}

// A section is taken at any section boundary except the one it leads to itself; within a group of
// pairs only the next pair is taken.
bool acceptsHeader(const HeaderMatch& h, ScanState s)
{
    switch (h.header) {
    case ReportHeader::LengthTrace:
    case ReportHeader::Next:
    case ReportHeader::Attenuation:
        // For pair 2 of Next the group's first state is NextTX, and adding 1 gives NextRX, the one
        // state in which BI3 is taken.
        return h.pair == 0 ? isSectionBoundary(s) : s == groupState(stateAfter({h.header, 0, 0}), h.pair - 1);
    case ReportHeader::End:
        return isSectionBoundary(s);
    default:
        // Refuses a section repeated directly, such as Resistance in ResistanceRead; after Noise
        // it would be taken again.
        return isSectionBoundary(s) && s != stateAfter(h);
    }
}

std::uint32_t sectionFlag(ReportHeader h)
{
    switch (h) {
    case ReportHeader::Resistance:
        return FLAG_RESISTANCE;
    case ReportHeader::Noise:
        return FLAG_NOISE;
    case ReportHeader::Lengths:
    // Shares its flag with Lengths, so the flag alone does not tell which of the two was read.
    case ReportHeader::LengthTrace:
        return FLAG_LENGTH;
    case ReportHeader::Next:
        return FLAG_NEXT;
    case ReportHeader::Attenuation:
        return FLAG_ATTENUATION;
    case ReportHeader::Wires:
        return FLAG_WIREMAP;
    default:
        return 0;
    }
}

namespace {

// "TX]", "RX]", "BI3]" or "BI4]" at p: the pair and the bytes it takes, or a pair of -1.
std::pair<int, std::size_t> matchPair(const std::uint8_t* p, std::size_t available)
{
    if (startsWith(p, available, "TX]", 3))
        return {0, 3};
    if (startsWith(p, available, "RX]", 3))
        return {1, 3};
    if (startsWith(p, available, "BI3]", 4))
        return {2, 4};
    if (startsWith(p, available, "BI4]", 4))
        return {3, 4};
    return {-1, 0};
}

bool matchGroup(const std::uint8_t* p, std::size_t available, const char* prefix, ReportHeader header,
                HeaderMatch& m)
{
    const std::size_t length = literalLength(prefix);
    if (!startsWith(p, available, prefix, length))
        return false;
    // The subtraction cannot wrap, since startsWith has just found at least `length` bytes.
    const auto [pair, tail] = matchPair(p + length, available - length);
    if (pair < 0)
        return false;
    // "NEXT, dB [Pair BI3]" gives pair 2 and length 15 + 4 = 19. `m` is written only on a full
    // match.
    m = {header, pair, length + tail};
    return true;
}

bool matchPlain(const std::uint8_t* p, std::size_t available, const char* literal, ReportHeader header,
                HeaderMatch& m)
{
    const std::size_t length = literalLength(literal);
    if (!startsWith(p, available, literal, length))
        return false;
    m = {header, 0, length};
    return true;
}

} // namespace

// No literal is a prefix of another, so at most one matches and the first byte decides which to
// compare.
bool matchHeader(const std::uint8_t* p, std::size_t available, HeaderMatch& m)
{
    // Reads a byte untested, so `available` must be at least 1. A first byte added here must also
    // be in HEADER_START_BYTES, or the scanner skips it before calling.
    switch (p[0]) {
    case '-':
        return matchPlain(p, available, BEGIN_LINE, ReportHeader::Begin, m) ||
               matchPlain(p, available, END_LINE, ReportHeader::End, m);
    case '[':
        return matchPlain(p, available, IDENTIFICATION, ReportHeader::Identification, m);
    case 'R':
        return matchPlain(p, available, RESISTANCE, ReportHeader::Resistance, m);
    case 'N':
        return matchPlain(p, available, NOISE, ReportHeader::Noise, m) ||
               matchGroup(p, available, NEXT, ReportHeader::Next, m);
    case 'L':
        return matchPlain(p, available, LENGTHS, ReportHeader::Lengths, m) ||
               matchGroup(p, available, LENGTH_TRACE, ReportHeader::LengthTrace, m);
    case 'A':
        return matchGroup(p, available, ATTENUATION, ReportHeader::Attenuation, m);
    case 'W':
        return matchPlain(p, available, WIRES, ReportHeader::Wires, m);
    default:
        return false;
    }
}

} // namespace kv
