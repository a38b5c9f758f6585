#pragma once
// The system's errors in the user's words: one table of Italian texts by portable error
// condition, for every place that shows the cause of a failure. Each system side turns its
// own codes (errno, Windows error codes) into a condition and asks here.

#include <exception>
#include <optional>
#include <string>
#include <system_error>

namespace osv {

// The Italian text for a condition; one the table lacks reads "errore di sistema CODE", with
// the system's own code so that it can still be looked up. UTF-8.
std::string systemErrorText(std::errc condition, long code);
// The words for a code the system side has no condition for.
std::string otherSystemErrorText(long code);
// The words for a code of the system this build runs on (errno on POSIX systems, a Windows
// error code on Windows): supplied by the system side, through the table above.
std::string nativeSystemErrorText(long code);
// The same for an error code of the standard library (file-system calls and the like).
std::string systemErrorText(const std::error_code& error);

// What a data file that could not be opened says after the terminal is given back: its name
// (shown as shownName shows it) and the cause, both in the user's words (UTF-8).
std::string openFailureText(const std::string& name, const std::string& cause);
// The cause when the name is a link, which data files are never opened through.
constexpr const char* linkNotFollowed = "\xC3\xA8 un collegamento, che non si segue";

// What an error escaping a routine says to the user, as screen text (code page 437) like the
// suite's own errors: a system error (a file-system call's, naming its path) and a lack of
// memory in the table's words; the suite's own errors, Italian already, as they are.
std::string userText(const std::exception& error);

// A command line the shell could not run: status 127 (not found) and 126 (found but not
// runnable) are the shell's own, and their words replace what the shell said in English.
// Nothing for any other status, which belongs to the command.
std::optional<std::string> shellFailureText(int exitStatus);

}  // namespace osv
