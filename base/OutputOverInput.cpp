#include "base/OutputOverInput.h"

#include <sys/stat.h>

namespace kv {

Result<void> checkOutputIsNoInput(const std::string& output, std::span<const std::string> inputs)
{
    // Followed through links: the writers replace a link's target, not the link.
    struct stat out;
    if (stat(output.c_str(), &out) != 0)
        return {};
    for (const std::string& input : inputs) {
        struct stat in;
        if (stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            return Failure{FailureKind::OutputIsInput, output, 0, input};
    }
    return {};
}

} // namespace kv
