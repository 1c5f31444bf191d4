#include "cli/StandardOutput.h"

#include "present/Utf8.h"
#include "texts/FailureText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv::cli {

namespace {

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
    sayError(failureMessage(failure));
}

void reportUnread(const std::string& path, const Failure& failure)
{
    sayError(path + ": " + failureMessage(failure));
}

void reportNoReport(const std::string& path)
{
    sayError("no report found in " + path);
}

} // namespace kv::cli
