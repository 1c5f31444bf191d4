#include "settings/SettingsFormat.h"

// Bytes in, bytes out: the settings are read and written without any character conversion.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace kv {

namespace {

constexpr const char* SECTION = "Program";
constexpr std::size_t MAX_TEXT = 2047; // longer values are cut, as the profile functions do

// Case-insensitive names, bytes kept as they are, one value per key.
void prepare(CSimpleIniA& ini)
{
    ini.SetUnicode(false);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetQuotes(false);
    ini.SetSpaces(false);
}

// Takes `bytes` apart; false when SimpleIni cannot.
bool load(CSimpleIniA& ini, std::string_view bytes)
{
    prepare(ini);
    return bytes.empty() || ini.LoadData(bytes.data(), bytes.size()) >= 0;
}

std::string textValue(const CSimpleIniA& ini, const char* key, const std::string& fallback)
{
    const char* value = ini.GetValue(SECTION, key, nullptr);
    if (!value)
        return fallback;
    std::string text(value);
    if (text.size() > MAX_TEXT)
        text.resize(MAX_TEXT);
    return text;
}

int integer(const CSimpleIniA& ini, const char* key, int fallback)
{
    const char* value = ini.GetValue(SECTION, key, nullptr);
    return value ? profileInt(textValue(ini, key, {}), fallback) : fallback;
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
std::optional<WindowPlacement> placement(const CSimpleIniA& ini)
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
    CSimpleIniA ini;
    SettingsValues s;
    if (!load(ini, bytes))
        return s;
    s.language = textValue(ini, "Language", s.language);
    s.lastOpenPath = textValue(ini, "LastOpenPath", s.lastOpenPath);
    s.lastSavePath = textValue(ini, "LastSavePath", s.lastSavePath);
    s.testerAddress = textValue(ini, "LastIP", s.testerAddress);
    s.fourPairs = integer(ini, "Pairs4", 1) != 0;
    s.standard = std::max(0, std::min(7, integer(ini, "Standard", 0)));
    s.paper = textValue(ini, "Paper", s.paper);
    s.detailedPlots = integer(ini, "DetailedPlots", 0) != 0;
    s.window = placement(ini);
    return s;
}

Result<std::string> updatedSettings(std::string_view bytes, const SettingsValues& s)
{
    if (bytes.find('\0') != std::string_view::npos)
        return Failure{FailureKind::SettingsNotKeptWhole, {}, 0, {}};
    CSimpleIniA ini;
    if (!load(ini, bytes))
        return Failure{FailureKind::SettingsNotWritten, {}, 0, {}};
    ini.SetValue(SECTION, "Language", s.language.c_str());
    ini.SetValue(SECTION, "LastOpenPath", s.lastOpenPath.c_str());
    ini.SetValue(SECTION, "LastSavePath", s.lastSavePath.c_str());
    ini.SetValue(SECTION, "LastIP", s.testerAddress.c_str());
    ini.SetValue(SECTION, "Pairs4", s.fourPairs ? "1" : "0");
    ini.SetValue(SECTION, "Standard", std::to_string(s.standard).c_str());
    // The paper is written once it is not the default, so that older files stay as they were.
    if (s.paper != "A4" || ini.GetValue(SECTION, "Paper"))
        ini.SetValue(SECTION, "Paper", s.paper.c_str());
    if (s.detailedPlots || ini.GetValue(SECTION, "DetailedPlots"))
        ini.SetValue(SECTION, "DetailedPlots", s.detailedPlots ? "1" : "0");
    if (s.window) {
        const WindowPlacement& w = *s.window;
        for (const auto& [key, value] : {std::pair{"WindowLeft", w.left},
                                         {"WindowTop", w.top},
                                         {"WindowWidth", w.width},
                                         {"WindowHeight", w.height},
                                         {"WindowMaximized", int(w.maximized)},
                                         {"TreeWidth", w.treeWidth}})
            ini.SetValue(SECTION, key, std::to_string(value).c_str());
    }
    std::string data;
    if (ini.Save(data) < 0)
        return Failure{FailureKind::SettingsNotWritten, {}, 0, {}};
    return data;
}

} // namespace kv
