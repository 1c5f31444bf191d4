/*
 * Turns good records into text or binary reports, either as one string or straight into a file.
 * Both routes pass over null and error records and share the same per-record formatters, so they
 * yield the same bytes. The file route gathers whole reports in a buffer and hands it to the sink
 * of replaceFileContents whenever it is full enough.
 */
#include "files/ReportWriters.h"

#include "files/BinaryReport.h"
#include "files/ReportNumbers.h"
#include "files/SafeFileWrite.h"

namespace kv {

namespace {

// Indexed by pair like the arrays of a record, so both tables must keep the records' pair order.
constexpr const char* PAIR_LABELS[PAIR_COUNT] = {"TX", "RX", "BI3", "BI4"};
constexpr const char* PAIR_SUFFIXES[PAIR_COUNT] = {"[Pair TX]", "[Pair RX]", "[Pair BI3]", "[Pair BI4]"};
// Bytes of one report with typical values, to size the output once.
constexpr std::size_t TYPICAL_TEXT_REPORT_SIZE = 6144;
// Bytes gathered before they go to the file: few writes, and never a whole big file in memory.
constexpr std::size_t WRITE_PIECE_SIZE = std::size_t(1) << 20;

bool written(const MeasurementRecord* record)
{
    // The null test comes first, as callers may pass null pointers.
    return record != nullptr && record->isGood();
}

void appendLine(std::string& out, std::string_view text)
{
    out.append(text).append("\r\n");
}

void appendLabelled(std::string& out, const std::array<float, PAIR_COUNT>& values)
{
    for (int pair = 0; pair < PAIR_COUNT; ++pair) {
        out.append(PAIR_LABELS[pair]).push_back('\t');
        // Widening a float to double is exact, so the rounding to one decimal happens only in the
        // formatting.
        appendFixed(out, double(values[pair]), 1);
        out.append("\r\n");
    }
}

template <typename Samples> void appendSamples(std::string& out, const Samples& samples)
{
    for (auto sample : samples) {
        appendInteger(out, int(sample));
        out.append("\r\n");
    }
}

template <typename Rows> void appendGroup(std::string& out, std::string_view title, const Rows& rows)
{
    for (int pair = 0; pair < PAIR_COUNT; ++pair) {
        out.append(title).append(PAIR_SUFFIXES[pair]).append("\r\n");
        appendSamples(out, rows[pair]);
    }
}

void appendTextReport(std::string& out, const MeasurementRecord& r)
{
    appendLine(out, "---Report begin---");
    out.append("[Vantrel ");
    // The length is passed explicitly, so every byte of the array is written and no terminating
    // zero is needed.
    out.append(reinterpret_cast<const char*>(r.deviceNumber.data()), r.deviceNumber.size());
    out.append("]\r\n");
    appendLine(out, "Resistance, Ohm");
    appendLabelled(out, r.values().resistances);
    appendLine(out, "Noise, dB");
    appendLabelled(out, r.values().noise);
    appendLine(out, "Lengths, m");
    out.append("K_ukoroch=");
    appendFixed(out, r.velocityFactor, 3);
    out.append("\r\n");
    appendLabelled(out, r.values().lengths);
    appendGroup(out, "Length data ", r.values().lengthTrace);
    appendGroup(out, "NEXT, dB ", r.values().next);
    appendGroup(out, "Attenuation, dB ", r.values().attenuation);
    appendLine(out, "Wires data");
    appendSamples(out, r.values().wireMap);
    // The trailing empty line belongs to the report: a report's fingerprint covers its bytes up to
    // that line.
    out.append("---Report end  ---\r\n\r\n");
}

} // namespace

std::string formatTextReports(std::span<const MeasurementRecord* const> records)
{
    std::string out;
    // Counts skipped records too; this is only an estimate, and the string grows if reports turn
    // out longer.
    out.reserve(records.size() * TYPICAL_TEXT_REPORT_SIZE);
    for (const MeasurementRecord* record : records) {
        if (written(record))
            appendTextReport(out, *record);
    }
    return out;
}

std::string formatBinaryReports(std::span<const MeasurementRecord* const> records)
{
    std::string out;
    out.reserve(records.size() * LONG_RECORD_SIZE);
    for (const MeasurementRecord* record : records) {
        if (written(record))
            appendBinaryRecord(out, *record);
    }
    return out;
}

namespace {

// Writes the written records as `append` formats each, a piece at a time.
Result<void> writeReports(std::span<const MeasurementRecord* const> records, const std::string& path,
                          void (*append)(std::string&, const MeasurementRecord&))
{
    return replaceFileContents(path, [&](const ContentsSink& sink) -> Result<void> {
        std::string piece;
        // The extra room is for the report that carries the piece past the limit.
        piece.reserve(WRITE_PIECE_SIZE + TYPICAL_TEXT_REPORT_SIZE);
        for (const MeasurementRecord* record : records) {
            if (!written(record))
                continue;
            append(piece, *record);
            // Tested after a whole report is added, so no report is split between pieces. At 6144
            // bytes each, the 171st report brings the piece to 1050624 bytes and sends it off.
            if (piece.size() >= WRITE_PIECE_SIZE) {
                // The first failure ends the formatting and is returned to replaceFileContents.
                if (Result<void> sunk = sink(piece); !sunk)
                    return sunk;
                piece.clear();
            }
        }
        // Sends what is left below the limit; this is an empty piece when no record was written or
        // the last one was just sent.
        return sink(piece);
    });
}

} // namespace

Result<void> writeTextReports(std::span<const MeasurementRecord* const> records, const std::string& path)
{
    return writeReports(records, path, appendTextReport);
}

Result<void> writeBinaryReports(std::span<const MeasurementRecord* const> records, const std::string& path)
{
    return writeReports(records, path, appendBinaryRecord);
}

} // namespace kv
