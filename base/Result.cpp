#include "base/Result.h"

#include <cstring>

namespace kv {

std::string Failure::reason() const
{
    return systemError != 0 ? systemErrorText(systemError) : detail;
}

std::string systemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r, which may return a static text instead of filling the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

} // namespace kv
