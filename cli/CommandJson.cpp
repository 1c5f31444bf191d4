// kabview-cli json: the reports of files as the reader leaves them, for scripts.

#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "model/Evaluation.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace kv::cli {

namespace {

const char* const accepts[] = {nullptr};

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    std::size_t n = 0;
    char32_t c = 0;
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if ((n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    return n;
}

// A JSON string; bytes that are not UTF-8 (a file name may hold any) become U+FFFD.
void appendString(std::string& out, std::string_view s)
{
    out += '"';
    while (!s.empty()) {
        const unsigned char b = static_cast<unsigned char>(s[0]);
        const std::size_t n = utf8SequenceLength(s);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            s.remove_prefix(1);
            continue;
        }
        if (b == '"' || b == '\\') {
            out += '\\';
            out += char(b);
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(b));
            out += buffer;
        } else {
            out.append(s.substr(0, n));
        }
        s.remove_prefix(n);
    }
    out += '"';
}

// Shortest digits that read back to the same value; JSON has no words for the non-finite ones.
template <typename Real> void appendReal(std::string& out, Real value)
{
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value < 0 ? "\"-Infinity\"" : "\"Infinity\"";
    } else {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, ec == std::errc() ? end : buffer);
    }
}

template <typename Bytes> void appendHex(std::string& out, const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    out += '"';
}

template <typename Values> void appendArray(std::string& out, const Values& values)
{
    out += '[';
    bool first = true;
    for (const auto& v : values) {
        if (!first)
            out += ',';
        first = false;
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>)
            appendReal(out, v);
        else if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>)
            out += std::to_string(int(v));
        else
            appendArray(out, v);
    }
    out += ']';
}

void appendRecord(std::string& out, const MeasurementRecord& r)
{
    out += "{\"tag\":";
    appendHex(out, r.tag);
    out += ",\"deviceNumber\":";
    appendHex(out, r.deviceNumber);
    out += ",\"flags\":" + std::to_string(r.flags);
    out += ",\"velocityFactor\":";
    appendReal(out, r.velocityFactor);
    out += ",\"errorLine\":" + std::to_string(r.errorLine);
    out += ",\"lengths\":";
    appendArray(out, r.lengths);
    out += ",\"resistances\":";
    appendArray(out, r.resistances);
    out += ",\"noise\":";
    appendArray(out, r.noise);
    out += ",\"wireMap\":";
    appendArray(out, r.wireMap);
    out += ",\"lengthTrace\":";
    appendArray(out, r.lengthTrace);
    out += ",\"next\":";
    appendArray(out, r.next);
    out += ",\"attenuation\":";
    appendArray(out, r.attenuation);
    out += ",\"terminator\":";
    appendHex(out, r.terminator);
    out += '}';
}

void appendFile(std::string& out, const std::string& path, const Result<std::vector<ReportEntry>>& file)
{
    out += "{\"path\":";
    appendString(out, path);
    out += ",\"name\":";
    appendString(out, fileNameOf(path));
    out += file.ok() ? ",\"read\":true" : ",\"read\":false";
    if (!file.ok()) {
        out += ",\"reason\":";
        appendString(out, failureMessage(file.failure()));
    }
    out += ",\"entries\":[";
    const std::vector<ReportEntry> none;
    const std::vector<ReportEntry>& entries = file.ok() ? file.value() : none;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ReportEntry& e = entries[i];
        out += i ? ",\n{\"text\":" : "\n{\"text\":";
        appendString(out, e.text());
        out += e.error ? ",\"error\":true" : ",\"error\":false";
        out += ",\"errorLine\":" + std::to_string(e.errorLine) + ",\"record\":";
        if (e.record)
            appendRecord(out, *e.record);
        else
            out += "null";
        out += '}';
    }
    out += "]}";
}

int run(const CliOptions& o)
{
    if (o.operands.empty()) {
        std::fputs("kabview-cli: json needs at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    const Evaluation evaluation{&standardAt(o.standard), o.pairs4};
    std::string out = "{\"standard\":" + std::to_string(o.standard) + ",\"pairs\":" + (o.pairs4 ? "4" : "2") +
                      ",\"files\":[";
    for (std::size_t i = 0; i < o.operands.size(); ++i) {
        // One file at a time, so a run over many large files holds one of them only.
        const auto file = loadReportFile(o.operands[i], evaluation);
        out += i ? ",\n" : "\n";
        appendFile(out, o.operands[i], file);
        if (!writeOut(out))
            return EXIT_IO;
        out.clear();
    }
    out += "]}\n";
    return writeOut(out) && finishOut() ? EXIT_OK : EXIT_IO;
}

} // namespace

const Command JSON_COMMAND = {"json", "json [--standard N] [--pairs 4|2] FILE...", run, accepts};

} // namespace kv::cli
