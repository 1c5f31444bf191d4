/*
 * Builds the text lines for one report, and the heading for a report of a job, from values, flags
 * and phrases the caller supplies. The flags decide line by line whether a value, a pass or fail
 * phrase, or a "not measured" phrase appears. Columns are made with tabs inside the lines. Nothing
 * is kept between calls, so a change of language, standard or separator means building the text
 * again.
 */
#include "present/DataText.h"

#include "model/CableVerdict.h"
#include "model/TestTime.h"
#include "present/Cp1251.h"
#include "present/NumberFormat.h"

#include <array>

namespace kv {

namespace {

constexpr std::array<std::string_view, PAIR_COUNT> PAIR_LABELS = {"\tTX:\t", "\tRX:\t", "\tBI3:\t",
                                                                  "\tBI4:\t"};

// Takes views, so temporary strings can be passed directly: they live until the call is over, and
// the result owns its characters. Reserving the full length first avoids growing the string in
// steps.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {})
{
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}

// The format is a parameter because resistances are formatted differently from the other values.
// Each label brings its own tabs, so `tabs` only sets the gap after the caption.
template <typename Format>
std::string pairValues(std::string_view caption, std::string_view tabs,
                       const std::array<float, PAIR_COUNT>& values, Format format)
{
    std::string line = joined(caption, tabs);
    for (int pair = 0; pair < PAIR_COUNT; ++pair)
        line.append(PAIR_LABELS[pair]).append(format(values[pair]));
    return line;
}

} // namespace

std::string deviceNumberText(const MeasurementRecord& record)
{
    // A report without identification line has zero bytes here; they would cut or garble the line.
    std::vector<std::uint8_t> printable;
    // The bytes are unsigned, so the Cyrillic ones from 0x80 up pass this test. A number made of
    // zero bytes alone leaves nothing to decode.
    for (const std::uint8_t b : record.deviceNumber)
        if (b >= 0x20)
            printable.push_back(b);
    return cp1251ToUtf8(printable);
}

std::vector<std::string> errorDataText(std::uint32_t errorLine, const DataTextPhrases& texts)
{
    return {joined(texts.errorAtLine, std::to_string(errorLine)), std::string()};
}

std::vector<std::string> buildDataText(const MeasurementRecord* record, std::uint32_t flags,
                                       std::string_view fileText, std::string_view reportText,
                                       std::string_view standardName, const DataTextPhrases& texts,
                                       std::string_view decimalSeparator)
{
    std::vector<std::string> lines;
    if (!record)
        return lines;
    const MeasurementRecord& r = *record;
    // An error record has only its error line to show, so it leaves before any flag or value is
    // read.
    if (!r.isGood())
        return errorDataText(r.errorLine, texts);
    const auto measured = [&](float v) { return formatMeasuredValue(v, decimalSeparator); };
    const auto resistance = [&](float v) { return formatResistance(v, decimalSeparator); };
    const std::uint32_t f = flags;

    lines.push_back(joined(fileText, " ", reportText));
    lines.push_back(joined(texts.measuredBy, deviceNumberText(r)));

    // The GOOD flag counts only together with FLAG_WIREMAP; without that the map is shown as not
    // measured, whatever the other flag says.
    if (f & FLAG_WIREMAP)
        lines.emplace_back(f & FLAG_WIREMAP_GOOD ? texts.wireMapCorrect : texts.wireMapNotCorrect);
    else
        lines.emplace_back(texts.wireMapNotMeasured);

    // A measured length takes two lines and a missing one takes one, so the lines below have no
    // fixed position. With the empty last line the result has eleven entries or ten.
    if (f & FLAG_LENGTH) {
        lines.push_back(
            joined(texts.velocityFactorUsed, "\t", formatGeneral(r.velocityFactor, decimalSeparator)));
        lines.push_back(pairValues(texts.lengthMetres, "\t\t", r.values().lengths, measured));
    } else {
        lines.emplace_back(texts.lengthNotMeasured);
    }

    lines.push_back(f & FLAG_NOISE ? pairValues(texts.noiseDecibels, "\t", r.values().noise, measured)
                                   : texts.noiseNotMeasured);
    lines.push_back(f & FLAG_RESISTANCE
                        ? pairValues(texts.resistanceOhms, "\t", r.values().resistances, resistance)
                        : texts.resistanceNotMeasured);

    if (f & FLAG_ATTENUATION)
        lines.push_back(
            joined(f & FLAG_ATTENUATION_PASS ? texts.attenuationMatched : texts.attenuationNotMatched, " ",
                   standardName));
    else
        lines.emplace_back(texts.attenuationNotMeasured);

    if (f & FLAG_NEXT)
        lines.push_back(
            joined(f & FLAG_NEXT_PASS ? texts.nextMatched : texts.nextNotMatched, " ", standardName));
    else
        lines.emplace_back(texts.nextNotMeasured);

    // A wire map measured and not correct fails the cable as surely as a curve does.
    const bool cableMatched = cableVerdictOf(f).matched;
    lines.push_back(joined(cableMatched ? texts.cableMatched : texts.cableNotMatched, " ", standardName));
    lines.emplace_back();
    return lines;
}

std::string jobHeading(const ReportLabel& label, const SummaryPhrases& phrases)
{
    std::string heading = label.label;
    // Puts the blanks in front of a part only when something already stands there, so a missing
    // label or time leaves no gap. Label "A1" tested at "2026-03-14T10:22:05" gives "A1
    // 2026-03-14 10:22".
    const auto add = [&heading](const std::string& part) {
        if (part.empty())
            return;
        if (!heading.empty())
            heading += "  ";
        heading += part;
    };
    // An empty time stays empty and is skipped; a text that is no test time is added unchanged.
    add(shownTestTime(label.tested));
    if (label.superseded)
        add(phrases.superseded);
    return heading;
}

} // namespace kv
