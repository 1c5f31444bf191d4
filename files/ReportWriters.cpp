#include "files/ReportWriters.h"

#include "files/BinaryReport.h"
#include "files/ReportNumbers.h"
#include "files/SafeFileWrite.h"

namespace kv {

namespace {

constexpr const char* PAIR_LABELS[PAIR_COUNT] = {"TX", "RX", "BI3", "BI4"};
constexpr const char* PAIR_SUFFIXES[PAIR_COUNT] = {"[Pair TX]", "[Pair RX]", "[Pair BI3]", "[Pair BI4]"};
// Bytes of one report with typical values, to size the output once.
constexpr std::size_t TYPICAL_TEXT_REPORT_SIZE = 6144;

bool Written(const MeasurementRecord* record)
{
    return record != nullptr && record->IsGood();
}

void AppendLine(std::string& out, std::string_view text)
{
    out.append(text).append("\r\n");
}

void AppendLabelled(std::string& out, const std::array<float, PAIR_COUNT>& values)
{
    for (int pair = 0; pair < PAIR_COUNT; ++pair) {
        out.append(PAIR_LABELS[pair]).push_back('\t');
        AppendFixed(out, double(values[pair]), 1);
        out.append("\r\n");
    }
}

template <typename Samples> void AppendSamples(std::string& out, const Samples& samples)
{
    for (auto sample : samples) {
        AppendInteger(out, int(sample));
        out.append("\r\n");
    }
}

template <typename Rows> void AppendGroup(std::string& out, std::string_view title, const Rows& rows)
{
    for (int pair = 0; pair < PAIR_COUNT; ++pair) {
        out.append(title).append(PAIR_SUFFIXES[pair]).append("\r\n");
        AppendSamples(out, rows[pair]);
    }
}

void AppendTextReport(std::string& out, const MeasurementRecord& r)
{
    AppendLine(out, "---Report begin---");
    out.append("[Vantrel ");
    out.append(reinterpret_cast<const char*>(r.deviceNumber.data()), r.deviceNumber.size());
    out.append("]\r\n");
    AppendLine(out, "Resistance, Ohm");
    AppendLabelled(out, r.resistances);
    AppendLine(out, "Noise, dB");
    AppendLabelled(out, r.noise);
    AppendLine(out, "Lengths, m");
    out.append("K_ukoroch=");
    AppendFixed(out, r.velocityFactor, 3);
    out.append("\r\n");
    AppendLabelled(out, r.lengths);
    AppendGroup(out, "Length data ", r.lengthTrace);
    AppendGroup(out, "NEXT, dB ", r.next);
    AppendGroup(out, "Attenuation, dB ", r.attenuation);
    AppendLine(out, "Wires data");
    AppendSamples(out, r.wireMap);
    out.append("---Report end  ---\r\n\r\n");
}

} // namespace

std::string FormatTextReports(std::span<const MeasurementRecord* const> records)
{
    std::string out;
    out.reserve(records.size() * TYPICAL_TEXT_REPORT_SIZE);
    for (const MeasurementRecord* record : records) {
        if (Written(record))
            AppendTextReport(out, *record);
    }
    return out;
}

std::string FormatBinaryReports(std::span<const MeasurementRecord* const> records)
{
    std::string out;
    out.reserve(records.size() * LONG_RECORD_SIZE);
    for (const MeasurementRecord* record : records) {
        if (Written(record))
            AppendBinaryRecord(out, *record);
    }
    return out;
}

std::string WriteTextReports(std::span<const MeasurementRecord* const> records, const std::string& path)
{
    return ReplaceFileContents(path, FormatTextReports(records));
}

std::string WriteBinaryReports(std::span<const MeasurementRecord* const> records, const std::string& path)
{
    return ReplaceFileContents(path, FormatBinaryReports(records));
}

} // namespace kv
