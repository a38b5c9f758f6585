#pragma once
// The environment's settings as the suite's own text (UTF-8), whatever the system's code page.

#include <optional>
#include <string>

namespace osv {

// The variable's value, nothing when it is not set. Supplied by the platform side.
std::optional<std::string> environmentValue(const char* name);

}  // namespace osv
