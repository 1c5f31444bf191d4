#include "cli/Commands.h"

#include <cstdio>

namespace kv::cli {

namespace {
const char* const accepts[] = {nullptr};
int Run(const CliOptions&)
{
    std::fputs("kabview-cli: json is not built yet\n", stderr);
    return EXIT_IO;
}
} // namespace

const Command JSON_COMMAND = {"json", "json [--standard N] [--pairs 4|2] FILE...", Run, accepts};

} // namespace kv::cli
