#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv::cli {

namespace {

bool Failed()
{
    static bool reported = false;
    if (!reported)
        std::fprintf(stderr, "kabview-cli: cannot write to standard output: %s\n", std::strerror(errno));
    reported = true;
    return false;
}

} // namespace

bool WriteOut(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        return Failed();
    return true;
}

bool FinishOut()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Failed();
    return true;
}

} // namespace kv::cli
