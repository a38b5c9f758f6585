// On Windows the environment is read in its wide form, so that a name outside the ANSI code
// page (a printer's, a folder's) reaches the suite whole, as UTF-8 like the settings file.

#include <cstdlib>
#include <string>

#include "platform/environment.h"
#include "platform/windows/wide_text.h"

namespace osv {

std::optional<std::string> environmentValue(const char* name) {
    const std::string narrow(name);
    const std::wstring wideName(narrow.begin(), narrow.end());  // the suite's names are ASCII
    if (const wchar_t* value = ::_wgetenv(wideName.c_str())) return windows::utf8FromWide(value);
    return std::nullopt;
}

}  // namespace osv
