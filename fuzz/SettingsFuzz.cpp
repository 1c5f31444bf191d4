// Arbitrary bytes as the settings file Kabview.ini: read, written back with the values they gave
// and with the language changed, read again; every line the program does not change stays as it was.

#include "settings/IniLines.h"
#include "settings/SettingsFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Whether `after` keeps every line of `before` but the key lines of section Program (whose values
// the program may change) byte for byte and in order, the file's last line perhaps ended now, and
// adds nothing but key lines and a section header.
bool keptWhole(std::string_view before, std::string_view after)
{
    const kv::IniLines old(before);
    const kv::IniLines now(after);
    const auto bytesOf = [](const kv::IniLines& ini, const kv::IniLine& line, bool withEnd) {
        return ini.bytes().substr(line.start, (withEnd ? line.next : line.end) - line.start);
    };
    const auto addable = [](const kv::IniLine& line) {
        return line.kind == kv::IniLine::Kind::Key || line.kind == kv::IniLine::Kind::Section;
    };
    std::size_t next = 0; // the first line of `after` not yet matched
    std::size_t added = 0;
    bool inProgram = false;
    for (std::size_t i = 0; i < old.lines().size(); ++i) {
        const kv::IniLine& line = old.lines()[i];
        if (line.kind == kv::IniLine::Kind::Section)
            inProgram = kv::sameName(line.name, "Program");
        // A key line of the section may be changed: it matches the line in its place, whatever it is.
        const bool changeable = inProgram && line.kind == kv::IniLine::Kind::Key;
        const bool lastUnended = i + 1 == old.lines().size() && line.next == line.end;
        while (next < now.lines().size()) {
            const kv::IniLine& candidate = now.lines()[next];
            if (changeable || bytesOf(now, candidate, !lastUnended) == bytesOf(old, line, !lastUnended))
                break;
            if (!addable(candidate))
                return false;
            ++next;
            ++added;
        }
        if (next == now.lines().size() && !changeable)
            return false; // a line of the file is gone
        if (next < now.lines().size())
            ++next;
    }
    for (; next < now.lines().size(); ++next, ++added) {
        if (!addable(now.lines()[next]))
            return false;
    }
    return added <= 15; // at most the fourteen keys and the section
}

// The bytes as a settings file: read, written back with the values they gave and with a language
// changed, read again. Every line the program does not change stays as it was.
void checkSettings(std::string_view file)
{
    const kv::SettingsValues values = kv::parseSettings(file);
    if (values.standard < 0 || values.standard > 7)
        std::abort();
    const kv::Result<std::string> updated = kv::updatedSettings(file, values);
    if (file.find('\0') != std::string_view::npos) {
        if (updated.ok() || updated.failure().kind != kv::FailureKind::SettingsNotKeptWhole)
            std::abort(); // a file that cannot be kept whole is never written
        return;
    }
    if (!updated.ok()) {
        if (updated.failure().kind != kv::FailureKind::SettingsValueTooLong)
            std::abort(); // nothing else keeps a file from being written
        return;
    }
    if (kv::parseSettings(updated.value()) != values)
        std::abort(); // what is written reads back as the values written
    if (!keptWhole(file, updated.value()))
        std::abort();
    kv::SettingsValues changed = values;
    changed.language = values.language == "Russian" ? "English" : "Russian";
    const kv::Result<std::string> again = kv::updatedSettings(file, changed);
    if (!again.ok() || kv::parseSettings(again.value()) != changed || !keptWhole(file, again.value()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkSettings({reinterpret_cast<const char*>(data), size});
    return 0;
}
