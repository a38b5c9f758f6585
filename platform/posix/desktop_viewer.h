#pragma once
// How the desktop's viewer is started on POSIX systems.

#include <filesystem>
#include <string>
#include <vector>

namespace osv {

// A program to start (looked for on PATH) and its arguments, each one word as it stands.
struct ViewerCommand {
    std::string program;
    std::vector<std::string> arguments;
};

// "xdg-open" with the file as its one argument.
ViewerCommand desktopViewerCommand(const std::filesystem::path& file);

// Starts the command on its own: in a session of its own, its standard input and outputs on
// /dev/null (never the program's terminal), not waited for (nothing is left to reap). No shell
// reads the arguments. False when it could not even be started here.
bool startDetached(const ViewerCommand& command);

}  // namespace osv
