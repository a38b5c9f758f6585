#pragma once
// The command line of the suite's full-screen programs. They take no arguments: --help (or /?,
// as Windows programs are asked) prints a short usage in Italian, --version the version, and
// anything else is refused, so that a program never starts (and acts on the suite home) when
// the user only asked about it.

#include <optional>
#include <ostream>
#include <string_view>

namespace osv {

// Exit status of a command line the program does not take.
constexpr int usageErrorStatus = 2;

// The version of the suite's programs as --version tells it.
constexpr std::string_view suiteVersion = "1.4";  // as SELARCHI's title screen shows it

// The lines of the usage that differ by system (UTF-8), one file for each system: where the
// guide is.
extern const std::string_view guideUsage;
// Where the guide of the data tool (osvdata) is.
extern const std::string_view dataToolGuide;
// How the desktop starts the programs in the data folder and where that folder is chosen (the
// system's launcher and settings file), for a program started in the wrong folder.
extern const std::string_view launcherUsage;

// Answers the command line when it asks for something other than starting the program:
// returns the exit status then, or nothing when the program is to start (no arguments).
// The usage is the program's own description (UTF-8 text); the part the programs share
// (the suite home, OSV_PRINTER, where the guide is) is added here.
std::optional<int> answerCommandLine(std::string_view program, std::string_view description, int argc,
                                     const char* const* argv, std::ostream& out, std::ostream& error);

}  // namespace osv
