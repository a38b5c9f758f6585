#pragma once
// The entry point of every full-screen program of the suite on a real terminal.

#include <functional>
#include <string>

#include "platform/platform.h"

namespace osv {

// Exit status when the program ended through an uncaught error.
constexpr int internalErrorStatus = 70;
// Exit status when the terminal is not usable (not a terminal, unknown terminal type).
constexpr int noTerminalStatus = 1;

// Takes over the terminal, wires the real services (the suite home is the working directory
// at start) and runs the body. The terminal is given back on every way out; then the
// farewell, if the body left one, goes to standard error: it is screen text in code page 437
// and is written as UTF-8, with a line end. Returns the body's status; 128 + the signal
// number when an ending signal (TERM, HUP, INT, QUIT, ...) ended the run; internalErrorStatus
// (with the error's message on standard error) when an exception escaped the body;
// noTerminalStatus when standard input or output is not a terminal. A write to a pipe whose
// reader has gone fails with EPIPE rather than ending the process.
int runFullScreenProgram(const std::function<int(Platform&, std::string& farewell)>& body);

}  // namespace osv
