#pragma once
// Windows error codes in the suite's terms: the old runtime's error number, and the cause in
// the user's words.

#include <string>

#include "platform/os_error.h"

namespace osv::windows {

// The cause a Windows error code stands for, in Italian (UTF-8).
std::string systemErrorText(unsigned long error);
// A failed write: a full disk is error 61, anything else error 57; the detail names what was
// being written and the cause.
OsError writeFailure(unsigned long error, const std::string& target);

}  // namespace osv::windows
