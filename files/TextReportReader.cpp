#include "files/TextReportReader.h"

#include "files/BinaryReport.h"
#include "files/ReportNumbers.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace kv {

namespace {

enum class State : std::uint8_t {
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

enum class Header : std::uint8_t {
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

struct HeaderMatch
{
    Header header;
    int pair;           // 0..3 for the three groups of per-pair sections
    std::size_t length; // bytes of the literal
};

constexpr char BEGIN_LINE[] = "---Report begin---";
constexpr char END_LINE[] = "---Report end  ---";
constexpr char IDENTIFICATION[] = "[Vantrel ";
constexpr char RESISTANCE[] = "Resistance, Ohm";
constexpr char NOISE[] = "Noise, dB";
constexpr char LENGTHS[] = "Lengths, m";
constexpr char LENGTH_TRACE[] = "Length data [Pair ";
constexpr char NEXT[] = "NEXT, dB [Pair ";
constexpr char ATTENUATION[] = "Attenuation, dB [Pair ";
constexpr char WIRES[] = "Wires data";
constexpr char VELOCITY[] = "K_ukoroch=";

constexpr std::size_t Length(const char* literal)
{
    return std::char_traits<char>::length(literal);
}

constexpr std::size_t DEVICE_NUMBER_SIZE = 6;
// "]", CR and LF after the device number, passed over unseen.
constexpr std::size_t IDENTIFICATION_TAIL = 3;

// The bytes a header can start with; the binary mark "KV" is among them. Every other byte is
// passed over without further tests.
constexpr std::array<bool, 256> MakeStartBytes()
{
    std::array<bool, 256> table{};
    for (char c : {'K', '-', '[', 'R', 'N', 'L', 'A', 'W'})
        table[static_cast<std::uint8_t>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> START_BYTES = MakeStartBytes();

bool IsSectionBoundary(State s)
{
    switch (s) {
    case State::Begun:
    case State::Identified:
    case State::ResistanceRead:
    case State::NoiseRead:
    case State::LengthsRead:
    case State::LengthTraceBI4:
    case State::NextBI4:
    case State::AttenuationBI4:
    case State::WiresRead:
        return true;
    default:
        return false;
    }
}

State GroupState(State first, int pair)
{
    return static_cast<State>(static_cast<int>(first) + pair);
}

// The state a header leads to.
State NewState(const HeaderMatch& h)
{
    switch (h.header) {
    case Header::Identification:
        return State::Identified;
    case Header::Resistance:
        return State::ResistanceRead;
    case Header::Noise:
        return State::NoiseRead;
    case Header::Lengths:
        return State::LengthsRead;
    case Header::LengthTrace:
        return GroupState(State::LengthTraceTX, h.pair);
    case Header::Next:
        return GroupState(State::NextTX, h.pair);
    case Header::Attenuation:
        return GroupState(State::AttenuationTX, h.pair);
    case Header::Wires:
        return State::WiresRead;
    case Header::Begin:
    case Header::End:
        break;
    }
    return State::Idle;
}

// A section is taken at any section boundary except the one it leads to itself; within a group
// of pairs only the next pair is taken.
bool Accepts(const HeaderMatch& h, State s)
{
    switch (h.header) {
    case Header::LengthTrace:
    case Header::Next:
    case Header::Attenuation:
        return h.pair == 0 ? IsSectionBoundary(s) : s == GroupState(NewState({h.header, 0, 0}), h.pair - 1);
    case Header::End:
        return IsSectionBoundary(s);
    default:
        return IsSectionBoundary(s) && s != NewState(h);
    }
}

std::uint32_t SectionFlag(Header h)
{
    switch (h) {
    case Header::Resistance:
        return FLAG_RESISTANCE;
    case Header::Noise:
        return FLAG_NOISE;
    case Header::Lengths:
    case Header::LengthTrace:
        return FLAG_LENGTH;
    case Header::Next:
        return FLAG_NEXT;
    case Header::Attenuation:
        return FLAG_ATTENUATION;
    case Header::Wires:
        return FLAG_WIREMAP;
    default:
        return 0;
    }
}

bool Equals(const std::uint8_t* p, std::size_t available, const char* literal, std::size_t length)
{
    return available >= length && std::memcmp(p, literal, length) == 0;
}

// "TX]", "RX]", "BI3]" or "BI4]" at p: the pair and the bytes it takes, or a pair of -1.
std::pair<int, std::size_t> MatchPair(const std::uint8_t* p, std::size_t available)
{
    if (Equals(p, available, "TX]", 3))
        return {0, 3};
    if (Equals(p, available, "RX]", 3))
        return {1, 3};
    if (Equals(p, available, "BI3]", 4))
        return {2, 4};
    if (Equals(p, available, "BI4]", 4))
        return {3, 4};
    return {-1, 0};
}

bool MatchGroup(const std::uint8_t* p, std::size_t available, const char* prefix, Header header, HeaderMatch& m)
{
    const std::size_t length = Length(prefix);
    if (!Equals(p, available, prefix, length))
        return false;
    const auto [pair, tail] = MatchPair(p + length, available - length);
    if (pair < 0)
        return false;
    m = {header, pair, length + tail};
    return true;
}

bool MatchPlain(const std::uint8_t* p, std::size_t available, const char* literal, Header header, HeaderMatch& m)
{
    const std::size_t length = Length(literal);
    if (!Equals(p, available, literal, length))
        return false;
    m = {header, 0, length};
    return true;
}

// The header literal at p, if any. No literal is a prefix of another, so at most one matches and
// the first byte decides which to compare.
bool MatchHeader(const std::uint8_t* p, std::size_t available, HeaderMatch& m)
{
    switch (p[0]) {
    case '-':
        return MatchPlain(p, available, BEGIN_LINE, Header::Begin, m) ||
               MatchPlain(p, available, END_LINE, Header::End, m);
    case '[':
        return MatchPlain(p, available, IDENTIFICATION, Header::Identification, m);
    case 'R':
        return MatchPlain(p, available, RESISTANCE, Header::Resistance, m);
    case 'N':
        return MatchPlain(p, available, NOISE, Header::Noise, m) ||
               MatchGroup(p, available, NEXT, Header::Next, m);
    case 'L':
        return MatchPlain(p, available, LENGTHS, Header::Lengths, m) ||
               MatchGroup(p, available, LENGTH_TRACE, Header::LengthTrace, m);
    case 'A':
        return MatchGroup(p, available, ATTENUATION, Header::Attenuation, m);
    case 'W':
        return MatchPlain(p, available, WIRES, Header::Wires, m);
    default:
        return false;
    }
}

std::string EntryText(std::uint32_t number, bool error)
{
    std::string text = "\xE2\x84\x96"; // the numero sign
    AppendInteger(text, static_cast<int>(number));
    if (error)
        text += " - ERROR";
    return text;
}

class Scanner
{
public:
    Scanner(std::span<const std::uint8_t> data, const Evaluation& evaluation)
        : data_(data), begin_(data.data()), end_(data.data() + data.size()), evaluation_(evaluation)
    {
    }

    std::vector<ReportEntry> Run()
    {
        // Enough for a binary file; text reports are far larger than binary records.
        entries_.reserve(data_.size() / SHORT_RECORD_SIZE + 1);
        while (p_ < end_) {
            if (!START_BYTES[*p_]) {
                ++p_;
                continue;
            }
            if (*p_ == 'K') {
                if (const std::size_t size = BinaryRecordSizeAt(data_, Position()))
                    TakeBinaryRecord(size);
                else
                    ++p_;
                continue;
            }
            HeaderMatch m;
            if (!MatchHeader(p_, Available(), m)) {
                ++p_;
                continue;
            }
            if (m.header == Header::Begin)
                TakeBeginLine(m);
            else
                TakeHeader(m);
        }
        // A report still open here ran past the end of the data: it is dropped without an entry.
        return std::move(entries_);
    }

private:
    std::size_t Position() const { return static_cast<std::size_t>(p_ - begin_); }
    std::size_t Available() const { return static_cast<std::size_t>(end_ - p_); }

    // Moves on by `count` bytes, or to the end of the data.
    void Advance(std::size_t count) { p_ = count < Available() ? p_ + count : end_; }

    void AddEntry(std::unique_ptr<MeasurementRecord> record, bool error)
    {
        entries_.push_back(ReportEntry{EntryText(number_++, error), error, std::move(record)});
    }

    void AddErrorEntry()
    {
        AddEntry(std::make_unique<MeasurementRecord>(MeasurementRecord::Fresh(line_)), true);
    }

    void TakeBinaryRecord(std::size_t size)
    {
        if (open_) {
            // The unfinished text report gives way to the record: an error entry without record.
            open_.reset();
            AddEntry(nullptr, true);
        }
        auto record = std::make_unique<MeasurementRecord>();
        ReadBinaryRecordBytes(p_, size, *record);
        AddEntry(std::move(record), false);
        state_ = State::Idle;
        p_ += size;
    }

    void TakeBeginLine(const HeaderMatch& m)
    {
        if (!open_) {
            Advance(m.length + 2);
            ++line_;
            open_ = std::make_unique<MeasurementRecord>();
            state_ = State::Begun;
            return;
        }
        // A begin line inside a report ends it as an error; this begin line opens nothing, and
        // its line end is passed over byte by byte.
        open_.reset();
        AddErrorEntry();
        Advance(m.length);
        state_ = State::Idle;
    }

    void TakeHeader(const HeaderMatch& m)
    {
        Advance(m.length);
        if (!open_ || !Accepts(m, state_)) {
            open_.reset();
            if (state_ != State::Skipping)
                AddErrorEntry();
            state_ = State::Skipping;
            return;
        }
        switch (m.header) {
        case Header::End:
            TakeEndLine();
            return;
        case Header::Identification:
            ReadIdentification();
            break;
        default:
            Advance(2);
            ++line_;
            if (!ReadSection(m)) {
                p_ = end_; // the values run past the end: the report stays open and is dropped
                return;
            }
            break;
        }
        open_->flags |= SectionFlag(m.header);
        state_ = NewState(m);
    }

    void TakeEndLine()
    {
        Advance(2);
        ++line_;
        EvaluateRecord(*open_, evaluation_);
        AddEntry(std::move(open_), false);
        // The empty line that ends a report, taken unseen.
        Advance(2);
        ++line_;
        state_ = State::Idle;
    }

    void ReadIdentification()
    {
        const std::size_t count = std::min(DEVICE_NUMBER_SIZE, Available());
        std::memcpy(open_->deviceNumber.data(), p_, count);
        open_->tag = {'K', 'V'};
        Advance(DEVICE_NUMBER_SIZE + IDENTIFICATION_TAIL);
        ++line_;
    }

    bool ReadSection(const HeaderMatch& m)
    {
        MeasurementRecord& r = *open_;
        switch (m.header) {
        case Header::Resistance:
            return ReadLabelFloats(r.resistances);
        case Header::Noise:
            return ReadLabelFloats(r.noise);
        case Header::Lengths:
            return ReadVelocityFactor() && ReadLabelFloats(r.lengths);
        case Header::LengthTrace:
            return ReadIntegers(reinterpret_cast<std::uint8_t*>(r.lengthTrace[m.pair].data()), TRACE_SAMPLES);
        case Header::Next:
            return ReadIntegers(reinterpret_cast<std::uint8_t*>(r.next[m.pair].data()), FREQUENCY_SAMPLES);
        case Header::Attenuation:
            return ReadIntegers(reinterpret_cast<std::uint8_t*>(r.attenuation[m.pair].data()),
                                FREQUENCY_SAMPLES);
        case Header::Wires:
            return ReadIntegers(r.wireMap.data(), WIREMAP_CELLS);
        default:
            return true;
        }
    }

    // The next CR at or after `from`, or null when there is none before the end.
    const std::uint8_t* FindCR(const std::uint8_t* from) const
    {
        if (from >= end_)
            return nullptr;
        return static_cast<const std::uint8_t*>(std::memchr(from, '\r', static_cast<std::size_t>(end_ - from)));
    }

    // Past a value's CR and the byte after it, which is taken for the LF.
    void FinishValueLine(const std::uint8_t* cr)
    {
        p_ = cr;
        Advance(2);
        ++line_;
    }

    // The line right after "Lengths, m" may give the velocity factor; without it the factor is 1.41.
    bool ReadVelocityFactor()
    {
        const std::size_t length = Length(VELOCITY);
        if (!Equals(p_, Available(), VELOCITY, length)) {
            open_->velocityFactor = DEFAULT_VELOCITY_FACTOR;
            return true;
        }
        const std::uint8_t* cr = FindCR(p_ + length);
        if (cr == nullptr)
            return false;
        open_->velocityFactor = ParseReportFloat(p_ + length, cr);
        FinishValueLine(cr);
        return true;
    }

    // Four label lines: whatever precedes the first TAB (searched across line ends) is the label,
    // the number runs from after the TAB to the CR.
    bool ReadLabelFloats(std::array<float, PAIR_COUNT>& values)
    {
        for (float& value : values) {
            if (p_ >= end_)
                return false;
            const auto* tab = static_cast<const std::uint8_t*>(std::memchr(p_, '\t', Available()));
            if (tab == nullptr)
                return false;
            const std::uint8_t* cr = FindCR(tab + 1);
            if (cr == nullptr)
                return false;
            value = static_cast<float>(ParseReportFloat(tab + 1, cr));
            FinishValueLine(cr);
        }
        return true;
    }

    // `count` integer lines, each stored as the low 8 bits of its value.
    bool ReadIntegers(std::uint8_t* out, int count)
    {
        for (int i = 0; i < count; ++i) {
            // Nearly every line is an optional minus and a few digits right before the CR: read
            // those in one pass, and leave everything else to the full parser.
            const std::uint8_t* q = p_;
            const bool negative = q < end_ && *q == '-';
            q += negative;
            const std::uint8_t* const digits = q;
            std::uint32_t value = 0;
            while (q < end_ && static_cast<unsigned>(*q - '0') < 10 && q - digits < 9) {
                value = value * 10 + static_cast<std::uint32_t>(*q - '0');
                ++q;
            }
            if (q < end_ && *q == '\r' && q != digits) {
                out[i] = static_cast<std::uint8_t>(negative ? 0u - value : value);
            } else {
                // Value lines are a few bytes long: a plain loop finds their CR faster than memchr.
                while (q < end_ && *q != '\r')
                    ++q;
                if (q == end_)
                    return false;
                out[i] = static_cast<std::uint8_t>(ParseReportInteger(p_, q));
            }
            FinishValueLine(q);
        }
        return true;
    }

    std::span<const std::uint8_t> data_;
    const std::uint8_t* const begin_;
    const std::uint8_t* const end_;
    const Evaluation& evaluation_;
    const std::uint8_t* p_ = begin_;
    std::uint32_t line_ = 1;
    std::uint32_t number_ = 1;
    State state_ = State::Idle;
    std::unique_ptr<MeasurementRecord> open_;
    std::vector<ReportEntry> entries_;
};

} // namespace

std::vector<ReportEntry> ParseReports(std::span<const std::uint8_t> data, const Evaluation& evaluation)
{
    return Scanner(data, evaluation).Run();
}

} // namespace kv
