#pragma once
// Text between the suite's byte strings and the wide characters of the Windows calls.

#include <string>
#include <string_view>

#include "platform/os_error.h"

namespace osv::windows {

// A byte string in the system's ANSI code page (what getenv and the command line give) as wide text.
std::wstring wideFromAnsi(std::string_view text);
// Wide text in the system's ANSI code page; characters it lacks become '?'.
std::string ansiFromWide(std::wstring_view text);
// The system's words for one Windows error, for messages.
std::string systemErrorText(unsigned long error);
// A failed write: a full disk is error 61, anything else error 57; the detail names what was
// being written and the system's cause.
OsError writeFailure(unsigned long error, const std::string& target);

}  // namespace osv::windows
