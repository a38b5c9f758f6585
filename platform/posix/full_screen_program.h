#pragma once
// The entry point of every full-screen program of the suite on a real terminal.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace osv {

// Exit status when the program ended through an uncaught error.
constexpr int internalErrorStatus = 70;
// Exit status when the terminal is not usable (not a terminal, unknown terminal type).
constexpr int noTerminalStatus = 1;
// Exit status when the program cannot start in its current directory (deleted meanwhile).
constexpr int startFailureStatus = 1;

namespace startText {
constexpr const char* directoryGone =
    "La cartella corrente non esiste pi\xC3\xB9 (\xC3\xA8 stata cancellata o spostata): "
    "tornare nella cartella della suite e riavviare il programma.";
constexpr const char* directoryUnreadable = "Impossibile leggere la cartella corrente: ";
}  // namespace startText

// The suite home a program starts in: the current directory. When the system cannot give it,
// nothing, and the message (UTF-8) says why.
std::optional<std::filesystem::path> startingDirectory(std::string& message);

// Takes over the terminal, wires the real services (the suite home is the working directory
// at start) and runs the body. The terminal is given back on every way out; then the
// farewell, if the body left one, goes to standard error: it is screen text in code page 437
// and is written as UTF-8, with a line end. Returns the body's status; 128 + the signal
// number when an ending signal (TERM, HUP, INT, QUIT, ...) ended the run (while a key or a
// printer was awaited); startFailureStatus, with an Italian message, when the current
// directory is gone; internalErrorStatus (with the error's message on standard error) when an
// exception escaped the body; noTerminalStatus when standard input or output is not a
// terminal. A write to a pipe whose reader has gone fails with EPIPE rather than ending the
// process.
int runFullScreenProgram(const std::function<int(Platform&, std::string& farewell)>& body);

}  // namespace osv
