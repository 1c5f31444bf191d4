#include "settings/SettingsFormat.h"

#include "settings/IniLines.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace kv {

namespace {

constexpr std::string_view SECTION = "Program";

// Text read from section Program, or none when the key is not there.
std::optional<std::string_view> valueOf(const IniLines& ini, std::string_view key)
{
    const std::optional<std::size_t> line = ini.keyLine(SECTION, key);
    if (!line)
        return std::nullopt;
    return ini.lines()[*line].value;
}

std::string textValue(const IniLines& ini, std::string_view key, const std::string& fallback)
{
    const std::optional<std::string_view> value = valueOf(ini, key);
    if (!value)
        return fallback;
    return std::string(value->substr(0, MAX_SETTINGS_TEXT));
}

int integer(const IniLines& ini, std::string_view key, int fallback)
{
    const std::optional<std::string_view> value = valueOf(ini, key);
    return value ? profileInt(std::string(value->substr(0, MAX_SETTINGS_TEXT)), fallback) : fallback;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The window's placement, when its four numbers are there and its size is positive.
std::optional<WindowPlacement> placement(const IniLines& ini)
{
    constexpr int NONE = std::numeric_limits<int>::min();
    WindowPlacement w;
    w.left = integer(ini, "WindowLeft", NONE);
    w.top = integer(ini, "WindowTop", NONE);
    w.width = integer(ini, "WindowWidth", 0);
    w.height = integer(ini, "WindowHeight", 0);
    if (w.left == NONE || w.top == NONE || w.width <= 0 || w.height <= 0)
        return std::nullopt;
    w.maximized = integer(ini, "WindowMaximized", 0) != 0;
    w.treeWidth = integer(ini, "TreeWidth", 0);
    return w;
}

// Every key the program reads, in the order it writes them.
constexpr std::string_view KEYS[] = {
    "Language",  "LastOpenPath",  "LastSavePath", "LastIP",          "Pairs4",         "Standard",
    "Paper",     "DetailedPlots", "StrictRule",   "ContractorName",  "ContractorLogo", "WindowLeft",
    "WindowTop", "WindowWidth",   "WindowHeight", "WindowMaximized", "TreeWidth"};

// Whether a value can be written: on one line, and no longer than reading keeps (a longer one
// would be cut on reading, and make the file one that is never written again). Blanks around it are
// written as they are, though reading drops them.
bool fitsOneLine(std::string_view value)
{
    return value.size() <= MAX_SETTINGS_TEXT &&
           value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The keys and values the program writes for `s`, in order; a key it keeps to itself while it holds
// its default (the paper, the detailed plots) only when the file has it.
std::vector<std::pair<std::string_view, std::string>> keysToWrite(const IniLines& ini,
                                                                  const SettingsValues& s)
{
    std::vector<std::pair<std::string_view, std::string>> keys = {{"Language", s.language},
                                                                  {"LastOpenPath", s.lastOpenPath},
                                                                  {"LastSavePath", s.lastSavePath},
                                                                  {"LastIP", s.testerAddress},
                                                                  {"Pairs4", s.fourPairs ? "1" : "0"},
                                                                  {"Standard", std::to_string(s.standard)}};
    // The paper is written once it is not the default, so that older files stay as they were.
    if (s.paper != "A4" || ini.keyLine(SECTION, "Paper"))
        keys.emplace_back("Paper", s.paper);
    if (s.detailedPlots || ini.keyLine(SECTION, "DetailedPlots"))
        keys.emplace_back("DetailedPlots", s.detailedPlots ? "1" : "0");
    if (s.strictRule || ini.keyLine(SECTION, "StrictRule"))
        keys.emplace_back("StrictRule", s.strictRule ? "1" : "0");
    if (!s.contractorName.empty() || ini.keyLine(SECTION, "ContractorName"))
        keys.emplace_back("ContractorName", s.contractorName);
    if (!s.contractorLogo.empty() || ini.keyLine(SECTION, "ContractorLogo"))
        keys.emplace_back("ContractorLogo", s.contractorLogo);
    if (s.window) {
        const WindowPlacement& w = *s.window;
        for (const auto& [key, value] : {std::pair{"WindowLeft", w.left},
                                         {"WindowTop", w.top},
                                         {"WindowWidth", w.width},
                                         {"WindowHeight", w.height},
                                         {"WindowMaximized", int(w.maximized)},
                                         {"TreeWidth", w.treeWidth}})
            keys.emplace_back(key, std::to_string(value));
    }
    return keys;
}

} // namespace
int profileInt(const std::string& text, int fallback)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    } else if (text.compare(i, 1, "$") == 0) {
        base = 16;
        i += 1;
    }
    if (i == text.size())
        return fallback;
    // Hexadecimal takes 32 bits as they are (0xFFFFFFFF is -1); decimal must fit a 32-bit integer.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : 0x80000000ull;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            return fallback;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        if (value > limit)
            return fallback;
    }
    if (base == 10 && !negative && value == limit)
        return fallback;
    const auto bits = std::uint32_t(negative ? 0u - std::uint32_t(value) : std::uint32_t(value));
    return std::int32_t(bits);
}

SettingsValues parseSettings(std::string_view bytes)
{
    const IniLines ini(bytes.substr(0, bytes.find('\0')));
    SettingsValues s;
    s.language = textValue(ini, "Language", s.language);
    s.lastOpenPath = textValue(ini, "LastOpenPath", s.lastOpenPath);
    s.lastSavePath = textValue(ini, "LastSavePath", s.lastSavePath);
    s.testerAddress = textValue(ini, "LastIP", s.testerAddress);
    s.fourPairs = integer(ini, "Pairs4", 1) != 0;
    s.standard = std::max(0, std::min(7, integer(ini, "Standard", 0)));
    s.paper = textValue(ini, "Paper", s.paper);
    s.detailedPlots = integer(ini, "DetailedPlots", 0) != 0;
    s.strictRule = integer(ini, "StrictRule", 0) != 0;
    s.contractorName = textValue(ini, "ContractorName", s.contractorName);
    s.contractorLogo = textValue(ini, "ContractorLogo", s.contractorLogo);
    s.window = placement(ini);
    return s;
}

Result<std::string> updatedSettings(std::string_view bytes, const SettingsValues& s)
{
    if (bytes.find('\0') != std::string_view::npos)
        return Failure{FailureKind::SettingsNotKeptWhole, {}, 0, {}};
    const IniLines ini(bytes);
    for (const std::string_view key : KEYS) {
        if (const std::optional<std::string_view> value = valueOf(ini, key);
            value && value->size() > MAX_SETTINGS_TEXT)
            return Failure{FailureKind::SettingsValueTooLong, {}, 0, std::string(key)};
    }

    // A key whose line holds its value already keeps its line as it is; a value this format cannot
    // hold leaves the file's line (or its absence) as it was.
    const std::vector<IniLine>& lines = ini.lines();
    std::vector<std::optional<std::string>> replaced(lines.size());
    const std::string_view lineEnd = ini.lineEnd();
    std::string added;
    for (const auto& [key, value] : keysToWrite(ini, s)) {
        if (!fitsOneLine(value))
            continue;
        if (const std::optional<std::size_t> line = ini.keyLine(SECTION, key)) {
            if (lines[*line].value != value)
                replaced[*line] = value;
        } else {
            added.append(key).append("=").append(value).append(lineEnd);
        }
    }

    std::string out;
    out.reserve(bytes.size() + added.size() + SECTION.size() + 4);
    if (lines.empty())
        out.append(bytes); // nothing, or a byte order mark alone
    const std::optional<std::size_t> last = ini.lastLineOf(SECTION);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        if (replaced[i]) {
            const auto valueStart = std::size_t(line.value.data() - bytes.data());
            const std::size_t valueEnd = valueStart + line.value.size();
            out.append(bytes.substr(line.start, valueStart - line.start))
                .append(*replaced[i])
                .append(bytes.substr(valueEnd, line.next - valueEnd));
        } else {
            out.append(bytes.substr(line.start, line.next - line.start));
        }
        if (last == i && !added.empty()) {
            if (line.next == line.end)
                out.append(lineEnd); // the file's last line, ended so that the keys follow it
            out.append(added);
            // A lone CR before a blank line of a lone LF would make one line end of the two, and
            // the blank line would be gone: the last key ends in CR LF then.
            if (lineEnd == "\r" && i + 1 < lines.size() && bytes[lines[i + 1].start] == '\n')
                out.append("\n");
        }
    }
    if (!last && !added.empty()) {
        if (!lines.empty() && lines.back().next == lines.back().end)
            out.append(lineEnd);
        out.append("[").append(SECTION).append("]").append(lineEnd).append(added);
    }
    return out;
}

} // namespace kv
