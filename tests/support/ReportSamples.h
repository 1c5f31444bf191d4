#pragma once
// Records and report texts for the tests of the report files.

#include "files/ReportEntry.h"
#include "files/ReportWriters.h"
#include "files/TextReportReader.h"
#include "model/MeasurementRecord.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kv::test {

// A record as a tester would send it, every value different per `seed`; floats with one decimal
// so that a text round trip gives them back exactly.
inline MeasurementRecord sampleRecord(int seed)
{
    MeasurementRecord r;
    r.tag = {'K', 'V'};
    r.deviceNumber = {'0', '4', '2', '1', '7', std::uint8_t('0' + seed % 10)};
    r.flags = FLAG_WIREMAP | FLAG_LENGTH | FLAG_RESISTANCE | FLAG_NOISE | FLAG_NEXT | FLAG_ATTENUATION;
    r.velocityFactor = 1.41;
    for (int p = 0; p < PAIR_COUNT; ++p) {
        r.editValues().lengths[p] = float(20 + seed * 7 + p) + 0.5f;
        r.editValues().resistances[p] = float(9 + p) + 0.7f + float(seed);
        r.editValues().noise[p] = -60.2f - float(p);
        for (int k = 0; k < TRACE_SAMPLES; ++k)
            r.editValues().lengthTrace[p][k] = std::int8_t((k * 7 + p + seed) % 256 - 128);
        for (int j = 0; j < FREQUENCY_SAMPLES; ++j) {
            r.editValues().next[p][j] = std::int8_t(-68 + j / 4 + p);
            r.editValues().attenuation[p][j] = std::int8_t(-j / 3 - p);
        }
    }
    r.editValues().wireMap.fill(0);
    for (int i = 0; i < 8; ++i)
        r.editValues().wireMap[i * 9] = std::uint8_t(100 + i + seed);
    return r;
}

// `record` with wires 1 and 2 crossed: measured, and not correct with 4 pairs or 2.
inline MeasurementRecord withCrossedPair(MeasurementRecord r)
{
    std::swap(r.editValues().wireMap[0 * 8 + 0], r.editValues().wireMap[0 * 8 + 1]);
    std::swap(r.editValues().wireMap[1 * 8 + 1], r.editValues().wireMap[1 * 8 + 0]);
    return r;
}

// `record` with the NEXT of the pairs in `pairs` (bit 0 TX, bit 1 RX, bit 2 BI3, bit 3 BI4) flat at
// `decibels`. At -40 dB a pair fails cat 5e (only 25 of its 53 checks pass) and passes cat 3 (7 of 8).
inline MeasurementRecord withFlatNext(MeasurementRecord r, unsigned pairs, int decibels)
{
    for (int p = 0; p < PAIR_COUNT; ++p)
        if (pairs & (1u << p))
            r.editValues().next[p].fill(std::int8_t(decibels));
    return r;
}

inline std::vector<const MeasurementRecord*> pointersTo(const std::vector<MeasurementRecord>& records)
{
    std::vector<const MeasurementRecord*> pointers;
    for (const auto& r : records)
        pointers.push_back(&r);
    return pointers;
}

inline std::string textOf(const std::vector<MeasurementRecord>& records)
{
    return formatTextReports(pointersTo(records));
}

inline std::string textOf(const MeasurementRecord& record)
{
    return textOf(std::vector<MeasurementRecord>{record});
}

inline std::string binaryOf(const std::vector<MeasurementRecord>& records)
{
    return formatBinaryReports(pointersTo(records));
}

inline std::span<const std::uint8_t> spanOf(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline ReportScan parse(const std::string& s)
{
    return scanReports(spanOf(s), Evaluation{});
}

inline QStringList entryTexts(const ReportScan& entries)
{
    QStringList texts;
    for (const auto& e : entries)
        texts << QString::fromStdString(e.text());
    return texts;
}

// The good records among entries.
inline std::vector<MeasurementRecord> goodRecords(const ReportScan& entries)
{
    std::vector<MeasurementRecord> records;
    for (const auto& e : entries) {
        if (!e.isError() && e.record)
            records.push_back(*e.record);
    }
    return records;
}

// What a record becomes once written as text and read back: all six measured bits, verdict bits
// as the evaluation leaves them (taken from `read`).
inline MeasurementRecord asReadFromText(MeasurementRecord r, const MeasurementRecord& read)
{
    r.tag = {'K', 'V'};
    r.flags = read.flags;
    return r;
}

} // namespace kv::test
