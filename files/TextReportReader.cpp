#include "files/TextReportReader.h"

#include "base/Sha256.h"
#include "files/BinaryReport.h"
#include "files/ReportNumbers.h"
#include "files/TextReportHeaders.h"
#include "files/ValueBlocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace kv {

namespace {

constexpr char VELOCITY[] = "K_ukoroch=";

constexpr std::size_t DEVICE_NUMBER_SIZE = 6;
// How often a scan counts its progress and looks for a cancel: a few milliseconds of work.
constexpr std::size_t CHECKPOINT_BYTES = 1u << 20;
// "]", CR and LF after the device number, passed over unseen.
constexpr std::size_t IDENTIFICATION_TAIL = 3;

class Scanner
{
public:
    Scanner(std::span<const std::uint8_t> data, const Evaluation& evaluation, const ReadOptions& options,
            const ScannedBytes* passed)
        : m_data(data), m_begin(data.data()), m_end(data.data() + data.size()), m_evaluation(evaluation),
          m_options(options), m_passed(passed), m_values(data.size())
    {
    }

    ReportScan run()
    {
        // Enough for a binary file; text reports are far larger than binary records.
        m_entries.reserve(m_data.size() / SHORT_RECORD_SIZE + 1);
        while (m_p < m_end) {
            if (m_p >= m_checkpoint && !passCheckpoint())
                break;
            if (!HEADER_START_BYTES[*m_p]) {
                ++m_p;
                continue;
            }
            if (*m_p == 'K') {
                if (const std::size_t size = binaryRecordSizeAt(m_data, position()))
                    takeBinaryRecord(size);
                else
                    ++m_p;
                continue;
            }
            HeaderMatch m;
            if (!matchHeader(m_p, available(), m)) {
                ++m_p;
                continue;
            }
            if (m.header == ReportHeader::Begin)
                takeBeginLine(m);
            else
                takeHeader(m);
        }
        if (m_options.progress)
            m_options.progress->done += static_cast<std::uint64_t>(m_end - m_counted);
        if (m_options.fingerprints)
            fingerprint(*m_options.fingerprints);
        // A report still open at the end of the data ran past it: it is dropped without an entry,
        // and the scan says so (a cancelled scan says nothing of the kind).
        return ReportScan{std::move(m_entries), std::move(m_records), m_isOpen && m_p >= m_end};
    }

private:
    std::size_t position() const { return static_cast<std::size_t>(m_p - m_begin); }
    std::size_t available() const { return static_cast<std::size_t>(m_end - m_p); }

    // Counts the bytes scanned since the last checkpoint, says they are passed, and sets the next
    // checkpoint; false when the load was cancelled meanwhile.
    bool passCheckpoint()
    {
        if (m_passed && *m_passed)
            (*m_passed)(position());
        LoadProgress* progress = m_options.progress;
        if (!progress) {
            m_checkpoint = m_passed ? std::min<std::size_t>(CHECKPOINT_BYTES, available()) + m_p : m_end;
            return true;
        }
        progress->done += static_cast<std::uint64_t>(m_p - m_counted);
        m_counted = m_p;
        m_checkpoint = std::min<std::size_t>(CHECKPOINT_BYTES, available()) + m_p;
        if (!progress->cancelled)
            return true;
        m_counted = m_end; // what is left counts for nothing
        return false;
    }

    // Moves on by `count` bytes, or to the end of the data.
    void advance(std::size_t count) { m_p = count < available() ? m_p + count : m_end; }

    // Keeps `record`, read from the bytes from `start` to where the scan stands now, in the scan's
    // pool; its values are in the scan's blocks already, if it has any.
    void addGoodEntry(const MeasurementRecord& record, const std::uint8_t* start)
    {
        // Room first, so that a failure leaves the pool as it was; grown by halves again, never one
        // entry at a time, which would copy the entries once per report.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(std::max<std::size_t>(64, m_entries.capacity() + m_entries.capacity() / 2));
        m_entries.push_back(ReportEntry::good(m_number++, m_records.add(record)));
        if (m_options.fingerprints)
            m_spans.push_back(
                {static_cast<std::size_t>(start - m_begin), static_cast<std::size_t>(m_p - start)});
    }

    // An error entry keeps its line only: a file of nothing but broken reports must not cost a
    // whole record each.
    void addErrorEntry(std::uint32_t line)
    {
        m_entries.push_back(ReportEntry::failed(m_number++, line));
        if (m_options.fingerprints)
            m_spans.push_back({0, 0});
    }

    // The file's digest and each good entry's from the bytes it was read from.
    void fingerprint(FileFingerprints& out) const
    {
        out.sha256 = hexDigits(sha256(m_data));
        out.size = m_data.size();
        out.reports.assign(m_spans.size(), ReportFingerprint{});
        for (std::size_t i = 0; i < m_spans.size(); ++i) {
            if (m_spans[i].size == 0)
                continue;
            const Sha256Digest digest = sha256(m_data.subspan(m_spans[i].offset, m_spans[i].size));
            std::copy_n(digest.begin(), out.reports[i].size(), out.reports[i].begin());
        }
    }

    void takeBinaryRecord(std::size_t size)
    {
        if (m_isOpen) {
            // The unfinished text report gives way to the record: an error entry without record.
            m_isOpen = false;
            addErrorEntry(0);
        }
        MeasurementRecord record;
        std::shared_ptr<MeasuredValues> values = m_values.take(MeasuredValues::fresh());
        readBinaryRecordBytes(m_p, size, record, *values);
        record.setValues(std::move(values));
        if (m_options.evaluateBinaryRecords)
            evaluateRecord(record, m_evaluation);
        const std::uint8_t* start = m_p;
        m_p += size;
        addGoodEntry(record, start);
        m_state = ScanState::Idle;
    }

    void takeBeginLine(const HeaderMatch& m)
    {
        if (!m_isOpen) {
            m_reportStart = m_p;
            advance(m.length + 2);
            ++m_line;
            m_open = MeasurementRecord();
            m_openHasValues = false;
            m_isOpen = true;
            m_state = ScanState::Begun;
            return;
        }
        // A begin line inside a report ends it as an error; this begin line opens nothing, and
        // its line end is passed over byte by byte.
        m_isOpen = false;
        addErrorEntry(m_line);
        advance(m.length);
        m_state = ScanState::Idle;
    }

    void takeHeader(const HeaderMatch& m)
    {
        advance(m.length);
        if (!m_isOpen || !acceptsHeader(m, m_state)) {
            m_isOpen = false;
            if (m_state != ScanState::Skipping)
                addErrorEntry(m_line);
            m_state = ScanState::Skipping;
            return;
        }
        switch (m.header) {
        case ReportHeader::End:
            takeEndLine();
            return;
        case ReportHeader::Identification:
            readIdentification();
            break;
        default:
            advance(2);
            ++m_line;
            if (!readSection(m)) {
                m_p = m_end; // the values run past the end: the report stays open and is dropped
                return;
            }
            break;
        }
        m_open.flags |= sectionFlag(m.header);
        m_state = stateAfter(m);
    }

    void takeEndLine()
    {
        advance(2);
        ++m_line;
        // Only a report read to its end takes a record of the scan's pool, and values of its blocks
        // only when it holds some: a report of a begin, an identification and an end line keeps none.
        if (m_openHasValues)
            m_open.setValues(m_values.take(m_openValues));
        evaluateRecord(m_open, m_evaluation);
        // The empty line that ends a report, taken unseen.
        advance(2);
        ++m_line;
        addGoodEntry(m_open, m_reportStart);
        m_open = MeasurementRecord();
        m_isOpen = false;
        m_state = ScanState::Idle;
    }

    void readIdentification()
    {
        const std::size_t count = std::min(DEVICE_NUMBER_SIZE, available());
        std::memcpy(m_open.deviceNumber.data(), m_p, count);
        m_open.tag = {'K', 'V'};
        advance(DEVICE_NUMBER_SIZE + IDENTIFICATION_TAIL);
        ++m_line;
    }

    // The open report's values to read a section into: the fresh ones at its first section.
    MeasuredValues& openValues()
    {
        if (!m_openHasValues) {
            m_openValues = MeasuredValues::fresh();
            m_openHasValues = true;
        }
        return m_openValues;
    }

    bool readSection(const HeaderMatch& m)
    {
        switch (m.header) {
        case ReportHeader::Resistance:
            return readLabelFloats(openValues().resistances);
        case ReportHeader::Noise:
            return readLabelFloats(openValues().noise);
        case ReportHeader::Lengths:
            return readVelocityFactor() && readLabelFloats(openValues().lengths);
        case ReportHeader::LengthTrace:
            return readIntegers(reinterpret_cast<std::uint8_t*>(openValues().lengthTrace[m.pair].data()),
                                TRACE_SAMPLES);
        case ReportHeader::Next:
            return readIntegers(reinterpret_cast<std::uint8_t*>(openValues().next[m.pair].data()),
                                FREQUENCY_SAMPLES);
        case ReportHeader::Attenuation:
            return readIntegers(reinterpret_cast<std::uint8_t*>(openValues().attenuation[m.pair].data()),
                                FREQUENCY_SAMPLES);
        case ReportHeader::Wires:
            return readIntegers(openValues().wireMap.data(), WIREMAP_CELLS);
        default:
            return true;
        }
    }

    // The next CR at or after `from`, or null when there is none before the end.
    const std::uint8_t* findCR(const std::uint8_t* from) const
    {
        if (from >= m_end)
            return nullptr;
        return static_cast<const std::uint8_t*>(
            std::memchr(from, '\r', static_cast<std::size_t>(m_end - from)));
    }

    // Past a value's CR and the byte after it, which is taken for the LF.
    void finishValueLine(const std::uint8_t* cr)
    {
        m_p = cr;
        advance(2);
        ++m_line;
    }

    // The line right after "Lengths, m" may give the velocity factor; without it the factor is 1.41.
    bool readVelocityFactor()
    {
        const std::size_t length = literalLength(VELOCITY);
        if (!startsWith(m_p, available(), VELOCITY, length)) {
            m_open.velocityFactor = DEFAULT_VELOCITY_FACTOR;
            return true;
        }
        const std::uint8_t* cr = findCR(m_p + length);
        if (cr == nullptr)
            return false;
        m_open.velocityFactor = parseReportFloat(m_p + length, cr);
        finishValueLine(cr);
        return true;
    }

    // Four label lines: whatever precedes the first TAB (searched across line ends) is the label,
    // the number runs from after the TAB to the CR.
    bool readLabelFloats(std::array<float, PAIR_COUNT>& values)
    {
        for (float& value : values) {
            if (m_p >= m_end)
                return false;
            const auto* tab = static_cast<const std::uint8_t*>(std::memchr(m_p, '\t', available()));
            if (tab == nullptr)
                return false;
            const std::uint8_t* cr = findCR(tab + 1);
            if (cr == nullptr)
                return false;
            value = static_cast<float>(parseReportFloat(tab + 1, cr));
            finishValueLine(cr);
        }
        return true;
    }

    // `count` integer lines, each stored as the low 8 bits of its value.
    bool readIntegers(std::uint8_t* out, int count)
    {
        int i = 0;
        // While the longest line of an optional minus, nine digits, CR and LF surely fits, such lines
        // are read without a test against the end; any other line goes to the careful loop below.
        constexpr std::ptrdiff_t LONGEST_PLAIN_LINE = 12;
        const std::uint8_t* p = m_p;
        std::uint32_t line = m_line;
        for (; i < count && m_end - p >= LONGEST_PLAIN_LINE; ++i) {
            const bool negative = *p == '-';
            const std::uint8_t* q = p + negative;
            const std::uint8_t* const digits = q;
            std::uint32_t value = 0;
            while (static_cast<unsigned>(*q - '0') < 10 && q - digits < 9) {
                value = value * 10 + static_cast<std::uint32_t>(*q - '0');
                ++q;
            }
            if (*q != '\r' || q == digits)
                break;
            out[i] = static_cast<std::uint8_t>(negative ? 0u - value : value);
            p = q + 2;
            ++line;
        }
        m_p = p;
        m_line = line;
        for (; i < count; ++i) {
            // Nearly every line is an optional minus and a few digits right before the CR: read
            // those in one pass, and leave everything else to the full parser.
            const std::uint8_t* q = m_p;
            const bool negative = q < m_end && *q == '-';
            q += negative;
            const std::uint8_t* const digits = q;
            std::uint32_t value = 0;
            while (q < m_end && static_cast<unsigned>(*q - '0') < 10 && q - digits < 9) {
                value = value * 10 + static_cast<std::uint32_t>(*q - '0');
                ++q;
            }
            if (q < m_end && *q == '\r' && q != digits) {
                out[i] = static_cast<std::uint8_t>(negative ? 0u - value : value);
            } else {
                // Value lines are a few bytes long: a plain loop finds their CR faster than memchr.
                while (q < m_end && *q != '\r')
                    ++q;
                if (q == m_end)
                    return false;
                out[i] = static_cast<std::uint8_t>(parseReportInteger(m_p, q));
            }
            finishValueLine(q);
        }
        return true;
    }

    std::span<const std::uint8_t> m_data;
    const std::uint8_t* const m_begin;
    const std::uint8_t* const m_end;
    const Evaluation& m_evaluation;
    const ReadOptions& m_options;
    const ScannedBytes* m_passed;
    const std::uint8_t* m_p = m_begin;
    // Where the scan next counts its progress and looks for a cancel, and how far it has counted.
    const std::uint8_t* m_checkpoint = m_begin;
    const std::uint8_t* m_counted = m_begin;
    std::uint32_t m_line = 1;
    std::uint32_t m_number = 1;
    ScanState m_state = ScanState::Idle;
    // The report being read: filled in place, and copied into the scan's pool once it is whole, its
    // values (when a section gave some) into the scan's blocks.
    MeasurementRecord m_open;
    MeasuredValues m_openValues;
    bool m_openHasValues = false;
    bool m_isOpen = false;
    ValueBlocks m_values;
    RecordPool m_records;
    const std::uint8_t* m_reportStart = m_begin; // the begin line of the open report
    std::vector<ReportEntry> m_entries;
    // Each entry's bytes, only while fingerprints are asked for; empty for an error entry.
    struct Span
    {
        std::size_t offset;
        std::size_t size;
    };
    std::vector<Span> m_spans;
};

} // namespace

ReportScan scanReports(std::span<const std::uint8_t> data, const Evaluation& evaluation,
                       const ReadOptions& options)
{
    return Scanner(data, evaluation, options, nullptr).run();
}

ReportScan scanReports(std::span<const std::uint8_t> data, const Evaluation& evaluation,
                       const ReadOptions& options, const ScannedBytes& passed)
{
    return Scanner(data, evaluation, options, &passed).run();
}

} // namespace kv
