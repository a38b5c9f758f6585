// On POSIX systems the environment holds bytes, which the suite takes as they are.

#include <cstdlib>

#include "platform/environment.h"

namespace osv {

std::optional<std::string> environmentValue(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

}  // namespace osv
