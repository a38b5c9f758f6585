#pragma once
// How a full-screen run ends, the same on every system: the body's status, or 128 + the signal
// number of an interrupt, or the internal error with its text; then, once the terminal or
// console is given back, the farewell and the "Errore interno" line. Each side supplies only
// what takes and gives back its screen and how it writes text for the user.

#include <string>
#include <string_view>

#include "platform/full_screen_program.h"

namespace osv {

// What a run leaves when it ends.
struct ProgramEnding {
    int status = 0;
    std::string farewell;  // screen text (code page 437) the body left, or ""
    std::string failure;   // screen text of the error that ended the run, or ""
};

// The system's side of a run.
class ProgramSide {
public:
    virtual ~ProgramSide() = default;
    // Takes the terminal or console, wires the platform and runs the program(s) on it through
    // runProgramBody, recording in `ending`; the screen is given back before this returns, on
    // every way out. A side that cannot start says so itself and sets the status.
    virtual void run(ProgramEnding& ending) = 0;
    // Writes UTF-8 text for the user where the system's error text goes.
    virtual void writeText(const std::string& utf8) = 0;
    // The system's line end.
    virtual std::string_view lineEnd() const = 0;
};

// Runs the side, then writes the farewell (with a line end unless it has one) and the
// internal error's line; returns the status. A failure while setting up (the side's run
// throws) ends the run as an internal error.
int runToTheEnd(ProgramSide& side);

// Runs one body on the platform, recording its farewell and how it ended. True when the body
// returned its status (a next program may follow); false when an interrupt or an error ended it.
bool runProgramBody(const ProgramBody& body, Platform& platform, ProgramEnding& ending);

// The line for an error that ended a run (screen text), as UTF-8, without its line end.
std::string internalErrorLine(const std::string& failure);
// The error when the suite has no program of the name asked for.
std::string noSuchProgram(const std::string& name);

// Screen text (code page 437) as UTF-8; plain ASCII (line ends included) stays as it is.
std::string screenTextAsUtf8(const std::string& text);

}  // namespace osv
