#pragma once
// The suite started from its icon or shortcut: the data folder comes from the user's settings
// file (asked for at the first start, with the demo folder on offer, and remembered there),
// then SELARCHI runs in it. The system's part (the window, starting the program, what the user
// types) is handed in, so that the whole dialogue runs in tests as it runs on the desktop.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace osv {

class OutputPolicy;

namespace launcher {

// Exit status when the suite was not started (the user left, or a problem was said).
constexpr int notStartedStatus = 2;

// The demo folder offered at the first start, in the user's own home folder.
constexpr const char* demoFolderName = "OSV-prova";

// What the command line asks for.
struct Request {
    enum class Kind { start, chooseFolder, recordFolder, answered };
    Kind kind = Kind::start;
    std::filesystem::path folder;  // recordFolder: the folder given
    int status = 0;                // answered: the exit status (help, version, a wrong argument)
};
// --help and --version are answered here, on out; a wrong argument on error.
Request readCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& error);

// The system's part and the suite's own, handed in by the wiring.
struct Services {
    // A line the user typed (UTF-8, without its end); nothing at the end of the input.
    std::function<std::optional<std::string>()> readLine;
    std::ostream* out = nullptr;
    // Runs SELARCHI in the folder and waits for the suite to end: its exit status. A program
    // that cannot be started raises an exception that says why.
    std::function<int(const std::filesystem::path& folder)> runSelector;
    // Writes the demo data into a new folder; a failure raises an exception that says why.
    std::function<void(const std::filesystem::path& folder)> writeDemo;
    std::optional<std::filesystem::path> settingsFile;  // nothing: the system names no place for it
    std::optional<std::filesystem::path> homeFolder;
    const OutputPolicy* policy = nullptr;
};

// Starts the suite in the data folder of the settings; asks for one first when none is set,
// when the one set is gone, or when chooseAgain. Returns SELARCHI's exit status, or
// notStartedStatus. After a failure the window stays open until Enter, so its words can be read.
int start(bool chooseAgain, const Services& services);

// Records an existing folder as the data folder, without starting anything (the Windows
// installer's way to pass the folder chosen on its page). 0, or notStartedStatus with the
// reason on error.
int recordFolder(const std::filesystem::path& folder, const Services& services, std::ostream& error);

// Whether a folder holds any of the suite's data: a data file or a work archive, by name in any case.
bool holdsSuiteData(const std::filesystem::path& folder);

// A path as the user typed it (UTF-8): quotes around it dropped, "~" for the home folder, a
// relative path taken from the home folder.
std::filesystem::path typedPath(std::string_view text, const std::optional<std::filesystem::path>& home);

}  // namespace launcher
}  // namespace osv
