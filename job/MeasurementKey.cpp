#include "job/MeasurementKey.h"

#include "base/Sha256.h"
#include "files/ReportNumbers.h"

namespace kv {

namespace {

// A value as the text form writes it, once it was read back: what any number of text and binary
// saves leave of it ("nan" reads back as 0, so it is "0.0" here).
void appendAsSaved(std::string& out, float value)
{
    std::string written;
    appendFixed(written, double(value), 1);
    const auto* begin = reinterpret_cast<const std::uint8_t*>(written.data());
    const float readBack = float(parseReportFloat(begin, begin + written.size()));
    appendFixed(out, double(readBack), 1);
    out += ';';
}

template <typename Bytes> void appendBytes(std::string& out, const Bytes& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), sizeof bytes);
}

} // namespace

std::string canonicalMeasurement(const MeasurementRecord& record)
{
    std::string out = "kabview measurement 1\n";
    appendBytes(out, record.deviceNumber);
    const MeasuredValues& measured = record.values();
    for (const auto* values : {&measured.lengths, &measured.resistances, &measured.noise})
        for (const float value : *values)
            appendAsSaved(out, value);
    appendBytes(out, measured.wireMap);
    for (const auto& trace : measured.lengthTrace)
        appendBytes(out, trace);
    for (const auto& next : measured.next)
        appendBytes(out, next);
    for (const auto& attenuation : measured.attenuation)
        appendBytes(out, attenuation);
    return out;
}

std::string measurementKey(const MeasurementRecord& record)
{
    return sha256Hex(canonicalMeasurement(record));
}

} // namespace kv
