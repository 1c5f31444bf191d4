#pragma once
// When a cable was tested. The tester's records carry no date: a report's test time is the
// transfer time in the name Get report gives its file, else the file's modification time, unless
// the job or the user says otherwise. Local time to the second, written "2026-03-14T10:22:05", so
// that later times sort after earlier ones as text.

#include "base/Result.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Whether `text` is a test time as written above: a real date and a time of day.
bool isTestTime(std::string_view text);

// The test time `local` stands for, as written above.
std::string testTimeOf(const std::tm& local);

// The transfer time in a file name as Get report makes it ("Report 2026.03.14 10.22.05.37.txt",
// the hundredths, also after a comma, and a blank for a leading zero of the hour allowed); none for
// any other name. `name` is the file's name without its folder.
std::optional<std::string> testTimeOfFileName(std::string_view name);

// The test time of the reports of the file at `path`: from its name as above, else its
// modification time; the failure of looking at it when it cannot be.
Result<std::string> testTimeOfFile(const std::string& path);

// The test time `seconds` (since the epoch, UTC) stands for in local time, as written above.
std::string testTimeOfSeconds(std::int64_t seconds);

// The seconds since the epoch (UTC) of the local test time `text`; none when it is no test time.
std::optional<std::int64_t> secondsOfTestTime(std::string_view text);

// "2026-03-14 10:22", as lists and pages show a test time; the text itself when it is none.
std::string shownTestTime(std::string_view testTime);

} // namespace kv
