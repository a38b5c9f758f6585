#pragma once
// What each side says of itself to a user at the command line (UTF-8): where the print-outs
// go, what a second program is open in, how a program drawn on the screen is started. The
// suite's own usage (suite_data/suite_command_line.h) puts them into its answers.

#include <string_view>

namespace osv {

// The lines of the usage that differ by system, supplied by the side (UTF-8): where the
// print-outs go (the forms of OSV_PRINTER the system has and the default print file).
extern const std::string_view printingUsage;

// What the user has a second program of the suite open in (UTF-8): "un altro terminale" where
// programs run in terminals, "un'altra finestra" on Windows, where each console is a window.
extern const std::string_view anotherWindow;
// How a program drawn on the screen is told to be started when its input or output is not
// the screen (a pipe or a file), UTF-8.
extern const std::string_view startInAWindow;

}  // namespace osv
