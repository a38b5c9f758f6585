#pragma once
// Starts another program of the suite in place of this one: finds its file, gives the
// terminal back, changes into the program's current directory and replaces the process.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/program_launcher.h"

namespace osv {

class ExecLauncher : public ProgramLauncher {
public:
    // giveTerminalBack runs once the program file has been found, just before the exec.
    explicit ExecLauncher(std::function<void()> giveTerminalBack);

    // Never returns: either the new program runs, or (its file found but not startable) a
    // message goes to standard error and the process ends with status 127. Not found: error 53.
    void startProgram(const std::string& name, const Directory& currentDirectory) override;

    // The program file: an executable regular file of that name (any case, an exact match
    // first) beside the running executable, then in the directory.
    static std::optional<std::filesystem::path> findProgram(const std::string& name,
                                                            const std::filesystem::path& currentDirectory);

private:
    std::function<void()> giveTerminalBack_;
};

}  // namespace osv
