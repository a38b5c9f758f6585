#pragma once
// The operating system's error codes in the suite's terms: the old runtime's error number, and
// the system's own words for the cause.

#include <string>

#include "platform/os_error.h"

namespace osv {

// The cause an errno value stands for, in Italian (UTF-8).
std::string systemMessage(int error);

// A failed write: a full disk or a file-size limit is error 61 ("Disco pieno"), anything else
// error 57; the detail names what was being written and the system's cause.
OsError writeFailure(int error, const std::string& target);

}  // namespace osv
