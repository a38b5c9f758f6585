#pragma once
// The desktop terminals the launcher knows, and how each is told to open a window of 80 x 25
// cells running a command: every terminal spells it its own way.

#include <string>
#include <string_view>
#include <vector>

namespace osv::terminalEmulator {

// The environment variable that names the terminal to use (a program name or path), before
// any other: for a user who prefers another, and for the tests.
constexpr const char* choiceVariable = "OSV_TERMINALE";
// Debian's link to the terminal the system administrator chose.
constexpr const char* systemDefault = "x-terminal-emulator";
constexpr int columns = 80;
constexpr int rows = 25;

// The arguments (after the terminal's own name) that open the terminal named `terminal` (a
// program's file name; a Debian ".wrapper" counts as the program it wraps) at 80 x 25 with
// the title, running the command. A terminal not known gets what every Debian terminal
// takes as x-terminal-emulator: -T title -e command.
std::vector<std::string> arguments(std::string_view terminal, std::string_view title,
                                   const std::vector<std::string>& command);

// Whether the terminal's way of setting the window's size is known.
bool isKnown(std::string_view terminal);

// The terminals worth trying, in order: the current desktop's own (XDG_CURRENT_DESKTOP, a list
// separated by ':'), the system's default, then the others the table knows.
std::vector<std::string> candidates(std::string_view currentDesktop);

}  // namespace osv::terminalEmulator
