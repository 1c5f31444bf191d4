#pragma once
// The user's settings between runs: section Program of Kabview.ini.

#include "base/Result.h"

#include <QString>

#include <optional>
#include <string>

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
    // Keys WindowLeft, WindowTop, WindowWidth, WindowHeight, WindowMaximized and TreeWidth; none
    // until a window closed, or when they are missing or not numbers, or the size is not positive.
    std::optional<WindowPlacement> window;
};

// A profile integer: optional sign, then decimal digits or hexadecimal ones after "0x", "0X" or "$".
// Anything else, or a decimal number outside 32 bits, gives `fallback`.
int profileInt(const std::string& text, int fallback);

// Section Program of the file at one path, read and written with SimpleIni.
class SettingsFile
{
public:
    // The file at `path`; nothing is read or written yet.
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}

    // Kabview.ini in `programFolder` when that folder is writable and the program is not installed
    // there, else in the user's configuration folder. An installed program is one whose desktop
    // entry lies at ../share/applications beside its folder: a system folder such as /usr/bin stays
    // clean even for a user who may write to it.
    static QString pathFor(const QString& programFolder);

    // Where the file is.
    const QString& path() const { return m_path; }

    // A missing file, section or key gives the defaults.
    SettingsValues load() const;
    // Writes the keys, and the window's placement when there is one, into section Program, keeping
    // everything else in the file, and creates the file's folder when needed; the old file stays
    // whole when writing fails (SettingsNotWritten).
    Result<void> save(const SettingsValues& values) const;

private:
    QString m_path;
};

} // namespace kv
