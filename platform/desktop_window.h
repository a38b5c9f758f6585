#pragma once
// What the suite's launcher needs from the system to start the suite from the desktop: a text
// window of 80 x 25 (on POSIX systems the desktop's terminal, opened by the launcher; on
// Windows the console the shortcut opened), the lines the user types there, and SELARCHI
// started in the data folder and waited for. Supplied by the platform side.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osv::desktop {

// The program's arguments as UTF-8 (the first is the program), whatever the system's own
// code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Whether the user can already be talked to here: a terminal on standard input and output
// (POSIX), always on Windows (the launcher is a console program).
bool inTextWindow();

// Opens the desktop's terminal at 80 x 25 with the title, running this program again with the
// arguments (the first, the program, left out). Does not return when the terminal starts;
// otherwise returns why not (UTF-8). The terminal is the one named by OSV_TERMINALE, else the
// desktop's own, else the system's default terminal, else a known one found on the PATH.
std::string openTerminalWindow(const std::vector<std::string>& arguments, std::string_view title);

// Makes the window the suite's: its title; 80 x 25 cells where it is smaller (POSIX: asked of
// the terminal) or where the console is the launcher's own (Windows: with a TrueType font).
void prepareTextWindow(std::string_view title);

// A line typed by the user (UTF-8, without its end); nothing at the end of the input.
std::optional<std::string> readTypedLine();

// Runs the named program of the suite (found as the suite's programs start each other) with
// the folder as its current directory and waits for it to end: its exit status, 128 + the
// signal number when a signal ended it. Not found: error 53; not started: an OsError that
// says why.
int runProgramIn(const std::string& name, const std::filesystem::path& folder);

// The user's own folder (HOME; on Windows USERPROFILE); nothing when the system names none.
std::optional<std::filesystem::path> homeFolder();

}  // namespace osv::desktop
