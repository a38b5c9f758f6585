#pragma once
// Text between the suite's byte strings and the wide characters of the Windows calls.

#include <string>
#include <string_view>

#include "platform/windows/system_errors.h"

namespace osv::windows {

// A byte string in the system's ANSI code page (what getenv and the command line give) as wide text.
std::wstring wideFromAnsi(std::string_view text);
// Wide text in the system's ANSI code page; characters it lacks become '?'.
std::string ansiFromWide(std::wstring_view text);
// UTF-8 text (the suite's own) as wide text.
std::wstring wideFromUtf8(std::string_view text);
// Wide text (a path) as UTF-8, as the suite's messages hold it.
std::string utf8FromWide(std::wstring_view text);

}  // namespace osv::windows
