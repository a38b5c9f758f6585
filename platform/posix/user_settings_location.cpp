// Where the user's settings file is on POSIX systems: the configuration folder the desktop
// standards name ($XDG_CONFIG_HOME, by default ~/.config), in a folder of the suite's own.

#include <cstdlib>

#include "platform/user_settings.h"

namespace osv {

namespace {

// A folder named by the environment: only an absolute path counts (the standard says a
// relative one is to be ignored).
std::optional<std::filesystem::path> absoluteFolder(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

std::optional<std::filesystem::path> userSettingsFile() {
    if (const auto config = absoluteFolder("XDG_CONFIG_HOME")) return *config / "osv" / "osv.ini";
    if (const auto home = absoluteFolder("HOME")) return *home / ".config" / "osv" / "osv.ini";
    return std::nullopt;
}

}  // namespace osv
