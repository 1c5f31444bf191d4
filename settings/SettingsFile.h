#pragma once
// The user's settings between runs: section Program of Kabview.ini.

#include "base/Result.h"
#include "settings/SettingsFormat.h"

#include <QString>

namespace kv {

// Section Program of the file at one path. The file is read only when it is a regular file: a
// named pipe or a device there never holds up the start, and is never written.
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

    // A missing file, section or key gives the defaults; so does a file that is no regular file or
    // cannot be read.
    SettingsValues load() const;
    // Writes the keys, and the window's placement when there is one, into section Program, keeping
    // every other line of the file byte for byte (see updatedSettings), and creates the file's
    // folder when needed. Reads the file again first; it is left as it was when it is no regular
    // file (SettingsNotRegularFile), holds a NUL byte that writing would lose everything after
    // (SettingsNotKeptWhole) or a value longer than is read (SettingsValueTooLong), or cannot be
    // read or written whole (SettingsNotWritten).
    Result<void> save(const SettingsValues& values) const;

private:
    QString m_path;
};

} // namespace kv
