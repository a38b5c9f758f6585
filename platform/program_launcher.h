#pragma once
// Starting another program of the suite in place of the running one.

#include <filesystem>
#include <string>

namespace osv {

// The folder that holds the running program's own executable; empty when the system cannot
// tell. Supplied by the platform side.
std::filesystem::path ownProgramFolder();

class Directory;

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the named program in the given current directory, in place of this one. The
    // program file is looked for beside the running program's own executable first, then in
    // that directory; not found: error 53 (raised before anything is given up). The real
    // launcher does not return; a test launcher records the call and returns, and the caller
    // then ends its run.
    virtual void startProgram(const std::string& name, const Directory& currentDirectory) = 0;
};

}  // namespace osv
