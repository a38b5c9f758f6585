// Where the user's settings file is on Windows: the user's roaming application data folder
// (%APPDATA%), in a folder of the suite's own.

#include <cstdlib>

#include "platform/user_settings.h"

namespace osv {

std::optional<std::filesystem::path> userSettingsFile() {
    // The wide form: a user's name outside the ANSI code page is part of the folder's name.
    const wchar_t* value = ::_wgetenv(L"APPDATA");
    if (!value || !*value) return std::nullopt;
    std::filesystem::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder / L"OSV" / L"osv.ini";
}

}  // namespace osv
