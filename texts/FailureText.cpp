#include "texts/FailureText.h"

#include <QFile>

namespace kv {

namespace {

const char* keyOf(FailureKind kind)
{
    switch (kind) {
    case FailureKind::OpenFailed:
        return "FAIL_OPEN";
    case FailureKind::NotRegularFile:
        return "FAIL_NOTREGULARFILE";
    case FailureKind::EmptyFile:
        return "FAIL_EMPTYFILE";
    case FailureKind::FileTooLarge:
        return "FAIL_FILETOOLARGE";
    case FailureKind::ReadFailed:
        return "FAIL_READ";
    case FailureKind::WriteFailed:
        return "FAIL_WRITE";
    case FailureKind::SettingsNotWritten:
        return "FAIL_SETTINGSNOTWRITTEN";
    case FailureKind::SettingsNotRegularFile:
        return "FAIL_SETTINGSNOTREGULAR";
    case FailureKind::SettingsNotKeptWhole:
        return "FAIL_SETTINGSNUL";
    case FailureKind::NotWritableKind:
        return "FAIL_NOTWRITABLEKIND";
    case FailureKind::NotEnoughMemory:
        return "FAIL_NOMEMORY";
    case FailureKind::NoCompleteReport:
        return "FAIL_NOREPORT";
    case FailureKind::NotTesterAddress:
        return "FAIL_NOTTESTERADDRESS";
    case FailureKind::NotPort:
        return "FAIL_NOTPORT";
    case FailureKind::TransferFailed:
        return "FAIL_TRANSFER";
    case FailureKind::Cancelled:
        return "FAIL_CANCELLED";
    }
    return "FAIL_TRANSFER";
}

} // namespace

QString failureText(const Failure& failure, Language table)
{
    const QString words = loadText(keyOf(failure.kind), table);
    // Paths are bytes as the file system keeps them; the reason is the C library's or libcurl's text.
    const QString path = QFile::decodeName(QByteArray::fromStdString(failure.path));
    const QString reason = QString::fromLocal8Bit(failure.reason());
    // One pass, so that a "%2" inside a path stays as it is.
    QString text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == QLatin1Char('%') && i + 1 < words.size() &&
            (words[i + 1] == QLatin1Char('1') || words[i + 1] == QLatin1Char('2'))) {
            text += words[i + 1] == QLatin1Char('1') ? path : reason;
            ++i;
        } else {
            text += words[i];
        }
    }
    return text;
}

} // namespace kv
