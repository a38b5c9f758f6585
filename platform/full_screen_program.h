#pragma once
// The entry point of the full-screen programs of the suite, supplied by the platform side the
// build chooses (the terminal on POSIX systems, the console on Windows). A program's main()
// is one call to runSuiteProgram.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/output_policy.h"
#include "platform/platform.h"

namespace osv {

// A program's run on the real platform: returns its exit status, and may leave a farewell,
// screen text (code page 437) that stays readable once the screen is given back.
using ProgramBody = std::function<int(Platform&, std::string& farewell)>;

// Why a program must not start in the suite home at all (screen text, code page 437), or "":
// asked before the screen is taken, so the reason is said once, as a plain message.
using StartRefusal = std::function<std::string(const std::filesystem::path& home)>;

// A program of the suite by the name the programs start each other with.
struct SuiteProgram {
    std::string name;
    ProgramBody body;
    StartRefusal refusal = {};
};

// Exit status when the program ended through an uncaught error.
constexpr int internalErrorStatus = 70;
// Exit status when there is no usable text screen (no terminal or console, an unknown terminal).
constexpr int noTerminalStatus = 1;
// Exit status when the program cannot start in its current directory (deleted meanwhile).
constexpr int startFailureStatus = 1;

// Takes over the screen and keyboard, wires the real services (the suite home is the working
// directory at start) and runs the body. The screen is given back on every way out; then the
// farewell, if the body left one, goes to standard error as the system's text, with a line
// end. Returns the body's status; 128 + the signal number when an interrupt ended the run
// (on POSIX systems an ending signal, TERM, HUP, INT, QUIT, ..., while a key or a printer was
// awaited; on Windows Ctrl+C or closing the console window); startFailureStatus, with an Italian message, when
// the current directory is gone; internalErrorStatus (with the error's message on standard error) when an exception
// escaped the body; noTerminalStatus when there is no text screen to draw on.
// The output policy says which files no print-out may go into. A refusal, when it gives a
// reason, ends the run before the screen is taken: the reason goes to standard error and the
// status is startFailureStatus.
int runFullScreenProgram(const ProgramBody& body, const OutputPolicy& outputPolicy = {},
                         const StartRefusal& refusal = {});

// Runs the named program of the suite. When it starts another program, how that program
// runs is the side's choice: on POSIX systems it replaces the process (exec); on Windows a
// program of this list runs next in the same process on the same console, and any other is
// started as a process that is waited for; a program of the list refused its start (in the
// same process) ends the run as its refusal would have ended it alone.
int runSuiteProgram(const std::string& name, const std::vector<SuiteProgram>& suite, const OutputPolicy& outputPolicy);

}  // namespace osv
