/*
 * Turns a failure into the sentence shown to the user. The failure's kind picks a table key, the
 * key picks the words, and the path and the reason are then put in where the words ask for them. A
 * nonzero system error number supplies the reason, from the tables if they have a key for it and
 * otherwise from the C library; with no error number the failure's detail is used. Nothing is
 * stored here between calls.
 */
#include "texts/FailureText.h"

#include <QFile>

#include <cerrno>

namespace kv {

namespace {

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added without a key.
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
    case FailureKind::SettingsValueTooLong:
        return "FAIL_SETTINGSLONG";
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
    case FailureKind::TesterNotAnswering:
        return "FAIL_TESTERSILENT";
    case FailureKind::TesterStoppedAnswering:
        return "FAIL_TESTERSTOPPED";
    case FailureKind::TesterNotFound:
        return "FAIL_TESTERNOTFOUND";
    case FailureKind::NoReportOnTester:
        return "FAIL_NOREPORTONTESTER";
    case FailureKind::TesterRefused:
        return "FAIL_TESTERREFUSED";
    case FailureKind::Cancelled:
        return "FAIL_CANCELLED";
    case FailureKind::NotJobFile:
        return "FAIL_NOTJOBFILE";
    case FailureKind::NotLabelPlan:
        return "FAIL_LABELPLAN";
    case FailureKind::OutputIsInput:
        return "FAIL_OUTPUTISINPUT";
    case FailureKind::JobTooLarge:
        return "FAIL_JOBTOOLARGE";
    case FailureKind::JobChangedOnDisk:
        return "FAIL_JOBCHANGED";
    }
    // Reached only by a value that matches no case; the result is therefore never null and can go
    // straight to loadText.
    return "FAIL_TRANSFER";
}

// The words for the system's error numbers that reading, writing and the tester's link meet, so
// that they read in the interface language; none for the others.
const char* systemReasonKey(int error)
{
    switch (error) {
    case ENOENT:
        return "SYS_ENOENT";
    case EACCES:
        return "SYS_EACCES";
    case EPERM:
        return "SYS_EPERM";
    case EISDIR:
        return "SYS_EISDIR";
    case ENOTDIR:
        return "SYS_ENOTDIR";
    case ENOSPC:
        return "SYS_ENOSPC";
    case EDQUOT:
        return "SYS_EDQUOT";
    case EROFS:
        return "SYS_EROFS";
    case EFBIG:
        return "SYS_EFBIG";
    case EIO:
        return "SYS_EIO";
    case ENAMETOOLONG:
        return "SYS_ENAMETOOLONG";
    case ELOOP:
        return "SYS_ELOOP";
    case EMFILE:
        return "SYS_EMFILE";
    case ENOMEM:
        return "SYS_ENOMEM";
    case EEXIST:
        return "SYS_EEXIST";
    case EBUSY:
        return "SYS_EBUSY";
    case ENETUNREACH:
        return "SYS_ENETUNREACH";
    case ENETDOWN:
        return "SYS_ENETDOWN";
    case EHOSTUNREACH:
        return "SYS_EHOSTUNREACH";
    case ECONNREFUSED:
        return "SYS_ECONNREFUSED";
    case ECONNRESET:
        return "SYS_ECONNRESET";
    case ETIMEDOUT:
        return "SYS_ETIMEDOUT";
    case EADDRNOTAVAIL:
        return "SYS_EADDRNOTAVAIL";
    default:
        // Null tells systemReasonText to fall back to the C library's words.
        return nullptr;
    }
}

} // namespace

// A number listed in systemReasonKey needs its words in both tables: the choice is made by the key
// alone, so a key without words gives an empty reason, not the C library's.
QString systemReasonText(int error, Language table)
{
    if (const char* key = systemReasonKey(error))
        return loadText(key, table);
    // `table` has no effect on this branch; the bytes are decoded in the locale's 8-bit encoding.
    return QString::fromLocal8Bit(systemErrorText(error));
}

// Only the English words are looked at, so the answer holds for Russian as long as both tables use
// %1 for the same kinds.
bool failureTextNamesPath(FailureKind kind)
{
    return loadText(keyOf(kind), Language::English).contains(QLatin1String("%1"));
}

QString failureText(const Failure& failure, Language table)
{
    // If the table lacks the key, the words are empty and so is the whole result, path and reason
    // included.
    const QString words = loadText(keyOf(failure.kind), table);
    // Paths are bytes as the file system keeps them; the reason is the system's, in the interface
    // language where the tables have its words, or the detail (a number, an address).
    const QString path = QFile::decodeName(QByteArray::fromStdString(failure.path));
    // The error number goes first: the detail is read only when the number is 0.
    const QString reason = failure.systemError != 0 ? systemReasonText(failure.systemError, table)
                                                    : QString::fromLocal8Bit(failure.detail);
    // One pass, so that a "%2" inside a path stays as it is.
    QString text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The bound keeps words[i + 1] inside the text; a % at the very end, or one before any
        // other character, is copied as it stands.
        if (words[i] == QLatin1Char('%') && i + 1 < words.size() &&
            (words[i + 1] == QLatin1Char('1') || words[i + 1] == QLatin1Char('2'))) {
            // With the words "%1: %2", the path "/a%2b" and the reason "full", the result is
            // "/a%2b: full", since inserted text is not scanned again.
            text += words[i + 1] == QLatin1Char('1') ? path : reason;
            ++i;
        } else {
            text += words[i];
        }
    }
    return text;
}

} // namespace kv
