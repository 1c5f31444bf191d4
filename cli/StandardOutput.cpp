/*
 * Writes bytes to standard output and messages to standard error, turning the C library's results
 * into a bool the caller can pass on. The helpers that name a file end in sayError, where the text
 * is escaped, so callers hand over raw paths.
 */
#include "cli/StandardOutput.h"

#include "base/OutputOverInput.h"
#include "present/Utf8.h"
#include "texts/FailureText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv::cli {

namespace {

// The flag lasts for the whole run: if writeOut fails and finishOut then fails too, one message
// appears. It returns false so that callers can report and fail in one statement.
bool failed()
{
    static bool reported = false;
    if (!reported)
        std::fprintf(stderr, "kabview-cli: cannot write to standard output: %s\n", std::strerror(errno));
    reported = true;
    return false;
}

} // namespace

bool writeOut(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        return failed();
    return true;
}

bool finishOut()
{
    // fwrite may have done no more than fill the buffer, so a full disk can first show at the
    // flush; ferror also catches an earlier failed write.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return failed();
    return true;
}

std::string failureMessage(const Failure& failure)
{
    return failureText(failure, Language::English).toStdString();
}

void sayError(std::string_view message)
{
    std::fprintf(stderr, "kabview-cli: %s\n", escapedForTerminal(message).c_str());
}

void reportFailure(const Failure& failure)
{
    // Most failures' words leave the file out, as the window says them beside it; here it is named.
    if (failure.path.empty() || failureTextNamesPath(failure.kind))
        sayError(failureMessage(failure));
    else
        reportUnread(failure.path, failure);
}

void reportUnread(const std::string& path, const Failure& failure)
{
    sayError(path + ": " + failureMessage(failure));
}

bool outputIsAnInput(const std::string& path, std::span<const std::string> inputs)
{
    const Result<void> free = checkOutputIsNoInput(path, inputs);
    if (!free)
        reportFailure(free.failure());
    return !free;
}

void reportNoReport(const std::string& path)
{
    sayError("no report found in " + path);
}

} // namespace kv::cli
