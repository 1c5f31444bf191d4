#pragma once
// The settings file's contents: section Program of a Windows-style initialisation file, read and
// written as bytes. Standard C++, so that the fuzz target reaches it without a window.

#include "base/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Where the window was when it last closed: its frame's top left corner and its size, whether it
// was maximised (the rest then is where it goes back to), and the tree panel's width.
struct WindowPlacement
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    int treeWidth = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The settings as the file holds them, and where the window was; texts are kept as their bytes.
struct SettingsValues
{
    std::string language = "English";
    std::string lastOpenPath = "%USERPROFILE%";
    std::string lastSavePath = "%USERPROFILE%";
    std::string testerAddress = "192.168.0.100"; // key LastIP
    bool fourPairs = true;                       // key Pairs4
    int standard = 0;                            // brought into 0..7 on reading
    std::string paper = "A4";                    // the certificate's paper: "A4", or "Letter"
    bool detailedPlots = false;                  // the picture pages drawn as the certificate's plots
    bool strictRule = false;                     // key StrictRule: every check within range must pass
    std::string contractorName;                  // the certificate's header; empty: none
    std::string contractorLogo;                  // the path of the contractor's logo; empty: the maker's
    // Keys WindowLeft, WindowTop, WindowWidth, WindowHeight, WindowMaximized and TreeWidth; none
    // until a window closed, or when they are missing or not numbers, or the size is not positive.
    std::optional<WindowPlacement> window;

    bool operator==(const SettingsValues&) const = default;
};

// A profile integer: optional sign, then decimal digits or hexadecimal ones after "0x", "0X" or "$".
// Anything else, or a decimal number outside 32 bits, gives `fallback`.
int profileInt(const std::string& text, int fallback);

// Texts are read up to this many bytes; a longer value is cut.
constexpr std::size_t MAX_SETTINGS_TEXT = 2047;

// The values section Program of `bytes` holds, section and key names matched regardless of case
// (see IniLines); a missing section or key, or a value that is no number where one belongs, gives
// the default. Nothing after a NUL byte is read.
SettingsValues parseSettings(std::string_view bytes);

// `bytes` with the keys of section Program set to `values` (the window's placement when there is
// one), every line the values do not change kept byte for byte with its own line end: a key line
// that already holds its value, free text, blanks around "=", comments, other sections. A changed
// value replaces the old one within its line; a missing key goes after the section's last key in
// the file's line end, and a missing section at the end. A value that does not fit one line (a line
// end in it) or is longer than MAX_SETTINGS_TEXT leaves the file's line as it was. Bytes that cannot
// be kept whole are refused: a NUL byte (SettingsNotKeptWhole), since what follows it is never
// read; a value the program reads that is longer than MAX_SETTINGS_TEXT (SettingsValueTooLong,
// detail: the key), since it would be cut. The failures name no file.
Result<std::string> updatedSettings(std::string_view bytes, const SettingsValues& values);

} // namespace kv
