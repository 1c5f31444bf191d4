#pragma once
// The one way a function says that it failed: a Result holds either its value or a Failure.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kv {

// What went wrong, in the program's terms. The words for each kind are in the interface text
// tables (texts/FailureText.h), so that a failure reads in the interface language.
enum class FailureKind
{
    OpenFailed,             // a file could not be opened (systemError says why)
    NotRegularFile,         // a path names something other than a regular file
    EmptyFile,              // a report file holds no byte
    FileTooLarge,           // a report file is larger than the reader takes
    ReadFailed,             // reading a file failed part way (systemError)
    WriteFailed,            // a file or folder could not be written (systemError); the old file stays
    NotWritableKind,        // a path names neither a file, a device nor a pipe (a socket): nothing written
    NotEnoughMemory,        // a report file was too large for the memory there is
    NoCompleteReport,       // the tester sent nothing, or nothing that holds a complete report
    SettingsNotWritten,     // the settings file could not be written whole
    SettingsNotRegularFile, // the settings file is no regular file: it is neither read nor written
    SettingsNotKeptWhole,   // the settings file holds a NUL byte: writing it would lose what follows
    SettingsValueTooLong,   // a settings value longer than the program reads (detail: its key)
    NotTesterAddress,       // a tester address with other characters than letters, digits, dots, hyphens
    NotPort,                // a port outside 1 to 65535 (detail: the number given)
    TransferFailed,         // the transfer from the tester failed (detail or systemError says why)
    TesterNotAnswering,     // nothing came back from the tester in time (detail: its address)
    TesterStoppedAnswering, // the tester fell silent part way through a transfer (detail: its address)
    TesterNotFound,         // the tester's host name is not known (detail: the name)
    NoReportOnTester,       // the tester answered that it holds no report file (detail: its address)
    TesterRefused,          // the tester answered a read with another error (detail: its address)
    Cancelled,              // the user stopped it before it was done
    NotJobFile,             // a job file that cannot be read as one (detail says why)
    NotLabelPlan,           // a sequence or list of labels that gives no labels to plan (detail says why)
    OutputIsInput,    // an output is one of the files it is made from (detail: that input); nothing written
    JobTooLarge,      // a job would be larger than a job file may be; the old file stays
    JobChangedOnDisk, // a job file changed since it was read, by another writer; nothing written
};

struct Failure
{
    FailureKind kind;
    std::string path;    // the file or folder concerned, when there is one
    int systemError = 0; // the system's error number, when the system said why
    std::string detail;  // why, in the words of whatever else failed (a transfer, a number)

    // Why it failed: the system's own words for systemError when there is one, else the detail.
    std::string reason() const;
};

// A value, or the failure that stands in its place.
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : m_outcome(std::move(value)) {}
    Result(Failure failure) : m_outcome(std::move(failure)) {}

    // Whether it holds the value, not a failure.
    bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& value() const& { return std::get<0>(m_outcome); }
    T& value() & { return std::get<0>(m_outcome); }
    T&& value() && { return std::get<0>(std::move(m_outcome)); }
    // The failure; only when !ok().
    const Failure& failure() const { return std::get<1>(m_outcome); }

private:
    std::variant<T, Failure> m_outcome;
};

// Success with nothing to give, or a failure.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    // Whether it succeeded.
    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    // The failure; only when !ok().
    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

// The system's own words for an error number (strerror), in the C library's language.
std::string systemErrorText(int error);

} // namespace kv
