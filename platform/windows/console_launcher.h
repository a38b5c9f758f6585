#pragma once
// Starting another program on Windows, which has no exec. A program of the suite that lies
// beside the running executable (the same installation) runs next in this process on the
// same console, once the running one has ended its run: the entry point runs the programs in
// turn, so the menu-report loop does not pile up processes. Any other program (one found only
// in the current directory, say) is started as a process in the current directory,
// waited for, and this process ends with its status.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/program_launcher.h"

namespace osv::windows {

class ConsoleLauncher : public ProgramLauncher {
public:
    // inProcess: the names of the programs the entry point can run next in this process.
    // giveConsoleBack runs before another process is started.
    ConsoleLauncher(std::set<std::string> inProcess, std::function<void()> giveConsoleBack);

    // Not found: error 53, raised before anything is given up.
    void startProgram(const std::string& name, const Directory& currentDirectory) override;

    struct NextProgram {
        std::string name;
        std::filesystem::path directory;
    };
    // The program to run next in this process, if one was started; taking it clears it.
    std::optional<NextProgram> takeNext();

    // The program file: NAME.exe (or NAME when it has an extension), beside the running
    // executable first, then in the directory; names are matched without regard to case.
    static std::optional<std::filesystem::path> findProgram(const std::string& name,
                                                            const std::filesystem::path& currentDirectory);

private:
    std::set<std::string> inProcess_;
    std::function<void()> giveConsoleBack_;
    std::optional<NextProgram> next_;
};

}  // namespace osv::windows
