#include "settings/SettingsFile.h"

#include "base/FileDescriptor.h"
#include "base/Version.h"
#include "files/SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace kv {

namespace {

// The bytes of the settings file; none when there is no file. Opened without waiting, so that a
// named pipe cannot hold up the start, and read only when it is a regular file.
Result<std::optional<std::string>> readSettingsBytes(const std::string& path)
{
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen()) {
        if (errno == ENOENT)
            return std::optional<std::string>();
        return Failure{FailureKind::SettingsNotWritten, path, errno, {}};
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0)
        return Failure{FailureKind::SettingsNotWritten, path, errno, {}};
    if (!S_ISREG(st.st_mode))
        return Failure{FailureKind::SettingsNotRegularFile, path, 0, {}};
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure{FailureKind::SettingsNotWritten, path, errno, {}};
        if (got == 0)
            return std::optional<std::string>(std::move(bytes));
        bytes.append(buffer, std::size_t(got));
    }
}

} // namespace

QString SettingsFile::pathFor(const QString& programFolder)
{
    const QDir programDir(programFolder);
    const bool installed = QFileInfo::exists(
        programDir.filePath(QStringLiteral("../share/applications/" KABVIEW_APP_ID ".desktop")));
    QString folder = programFolder;
    if (installed || !QFileInfo(folder).isWritable())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Kabview.ini"));
}

SettingsValues SettingsFile::load() const
{
    const auto bytes = readSettingsBytes(QFile::encodeName(m_path).toStdString());
    return bytes && bytes.value() ? parseSettings(*bytes.value()) : SettingsValues{};
}

Result<void> SettingsFile::save(const SettingsValues& values) const
{
    // Read the file again, so that what others wrote into it meanwhile outside our keys stays.
    const std::string name = QFile::encodeName(m_path).toStdString();
    const auto bytes = readSettingsBytes(name);
    if (!bytes)
        return bytes.failure();
    Result<std::string> updated = updatedSettings(bytes.value().value_or(std::string()), values);
    if (!updated) {
        Failure failure = updated.failure();
        failure.path = name;
        return failure;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath()); // the configuration folder may not exist yet
    if (const Result<void> written = replaceFileContents(name, updated.value()); !written)
        return Failure{FailureKind::SettingsNotWritten, name, written.failure().systemError, {}};
    return {};
}

} // namespace kv
