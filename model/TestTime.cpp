/*
 * Reads, checks and writes test times, the 19-character local times that date a report. isTestTime
 * is the gate: text it accepts can be cut at fixed positions, which secondsOfTestTime and
 * shownTestTime rely on. Times taken from a file name, a modification time or a count of seconds
 * all leave through one writer, so they share one form. testTimeOfFile looks at the file itself
 * only when its name gives no time.
 */
#include "model/TestTime.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace kv {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of the digits at `text[at]` onwards, `count` of them; -1 when one is no digit.
int numberAt(std::string_view text, std::size_t at, std::size_t count)
{
    // A number that would run past the end gives -1 instead of a read beyond the text. Digits
    // alone cannot give a negative value, so -1 is unmistakable, and the range checks of isDate
    // and isTimeOfDay turn it down.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isDate(int year, int month, int day)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes DAYS. February 29 passes for 2024 and 2000, but
    // not for 2026 or 1900.
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= DAYS[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool isTimeOfDay(int hour, int minute, int second)
{
    // Second 60 passes because std::tm allows it for a leap second.
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 61;
}

std::string written(int year, int month, int day, int hour, int minute, int second)
{
    // Six ints of at most 11 characters, five separators and the final zero need 72 bytes, so even
    // absurd values fit.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

} // namespace

bool isTestTime(std::string_view text)
{
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return false;
    return isDate(numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2)) &&
           isTimeOfDay(numberAt(text, 11, 2), numberAt(text, 14, 2), numberAt(text, 17, 2));
}

// std::tm counts years from 1900 and months from 0: 126 and 2 are written as 2026-03.
std::string testTimeOf(const std::tm& local)
{
    return written(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec);
}

std::optional<std::string> testTimeOfFileName(std::string_view name)
{
    // "Report YYYY.MM.DD HH.MM.SS[.hh|,hh].txt"
    constexpr std::string_view PREFIX = "Report ";
    constexpr std::string_view SUFFIX = ".txt";
    // The size test comes before the subtraction, which would wrap around for a short name. It
    // also keeps prefix and suffix from sharing characters.
    if (name.substr(0, PREFIX.size()) != PREFIX || name.size() < PREFIX.size() + SUFFIX.size() ||
        name.substr(name.size() - SUFFIX.size()) != SUFFIX)
        return std::nullopt;
    std::string_view rest = name.substr(PREFIX.size(), name.size() - PREFIX.size() - SUFFIX.size());
    if (rest.size() < 19 || rest[4] != '.' || rest[7] != '.' || rest[10] != ' ')
        return std::nullopt;
    const int year = numberAt(rest, 0, 4);
    const int month = numberAt(rest, 5, 2);
    const int day = numberAt(rest, 8, 2);
    // From here the time is read from the front, since the hour may take one or two digits. For "
    // 9.22.05" the blank goes first, then the single digit 9, which leaves ".22.05" with its
    // points at 0 and 3.
    rest.remove_prefix(11);
    // The system's time may write the hour with a blank for its leading zero.
    if (rest.size() >= 2 && rest[0] == ' ' && isDigit(rest[1]))
        rest.remove_prefix(1);
    const std::size_t hourDigits = rest.size() > 1 && isDigit(rest[1]) ? 2 : 1;
    const int hour = numberAt(rest, 0, hourDigits);
    rest.remove_prefix(hourDigits);
    if (rest.size() < 6 || rest[0] != '.' || rest[3] != '.')
        return std::nullopt;
    const int minute = numberAt(rest, 1, 2);
    const int second = numberAt(rest, 4, 2);
    rest.remove_prefix(6);
    if (!rest.empty()) {
        // A fraction needs its separator and at least one digit. It is checked but dropped, as
        // test times stop at the second.
        if ((rest[0] != '.' && rest[0] != ',') || rest.size() < 2)
            return std::nullopt;
        for (const char c : rest.substr(1))
            if (!isDigit(c))
                return std::nullopt;
    }
    if (!isDate(year, month, day) || !isTimeOfDay(hour, minute, second))
        return std::nullopt;
    return written(year, month, day, hour, minute, second);
}

Result<std::string> testTimeOfFile(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // A time in the name wins without touching the file, so it is found even for a path that does
    // not exist.
    if (auto named = testTimeOfFileName(slash == std::string::npos ? path : path.substr(slash + 1)))
        return std::move(*named);
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return Failure{FailureKind::OpenFailed, path, errno, {}};
    std::tm local{};
    const std::time_t modified = st.st_mtime;
    localtime_r(&modified, &local);
    return testTimeOf(local);
}

std::string testTimeOfSeconds(std::int64_t seconds)
{
    std::tm local{};
    const auto time = std::time_t(seconds);
    localtime_r(&time, &local);
    return testTimeOf(local);
}

std::optional<std::int64_t> secondsOfTestTime(std::string_view text)
{
    if (!isTestTime(text))
        return std::nullopt;
    // The text has passed isTestTime, so no number below can be -1.
    std::tm local{};
    local.tm_year = numberAt(text, 0, 4) - 1900;
    local.tm_mon = numberAt(text, 5, 2) - 1;
    local.tm_mday = numberAt(text, 8, 2);
    local.tm_hour = numberAt(text, 11, 2);
    local.tm_min = numberAt(text, 14, 2);
    local.tm_sec = numberAt(text, 17, 2);
    local.tm_isdst = -1; // the clock of that day, summer or winter
    const std::time_t seconds = std::mktime(&local);
    if (seconds == std::time_t(-1))
        return std::nullopt;
    return std::int64_t(seconds);
}

std::string shownTestTime(std::string_view testTime)
{
    if (!isTestTime(testTime))
        return std::string(testTime);
    // The first 16 characters end after the minutes, and position 10 holds the T.
    std::string shown(testTime.substr(0, 16));
    shown[10] = ' ';
    return shown;
}

} // namespace kv
