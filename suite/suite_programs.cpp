/*
 * Binds each suite program's name to a function that runs it on the platform and hands back a
 * farewell text for after the screen is released. suitePrograms gives this table to
 * runSuiteProgram, so a program can start the next one in the same process. startSuiteProgram
 * first refuses a start in the programs' own folder, then runs the named entry.
 */
#include "suite/suite_programs.h"

#include <filesystem>
#include <iostream>

#include "platform/program_launcher.h"
#include "suite/start_place.h"
#include "archive_selector/archive_selector.h"
#include "report_program/report_program.h"
#include "suite_data/suite_names.h"
#include "suite_menu/suite_menu.h"

namespace osv {

namespace {

int runSelector(Platform& platform, std::string& farewell) {
    ArchiveSelector selector(platform);
    const int status = selector.run();
    farewell = selector.farewell();
    return status;
}

// An OsError from building the printer list or from the menu becomes status 1 and a farewell made
// of the program name, the error number and the error text. Other exceptions pass through.
int runMenu(Platform& platform, std::string& farewell) {
    try {
        const auto systemPrinters = makeSystemPrinterList();
        SuiteMenu(platform, *systemPrinters).run();
        return 0;
    } catch (const OsError& error) {
        farewell = std::string(programName::menu) + ": " + std::to_string(error.number()) + " " + error.what();
        return 1;
    }
}

int runReport(Platform& platform, std::string& farewell) {
    ReportProgram program(platform);
    const int status = program.run();
    farewell = program.farewell();
    return status;
}

}  // namespace

const std::vector<SuiteProgram>& suitePrograms() {
    // This function-local static is built once, on the first call, and the returned reference
    // stays valid for the rest of the program. Only the report entry carries a third member, a
    // check that can refuse a start in the given folder.
    static const std::vector<SuiteProgram> programs{
        {programName::selector, runSelector},
        {programName::menu, runMenu},
        {programName::report, runReport,
         [](const std::filesystem::path& home) { return ReportProgram::refusalToStart(Directory(home)); }},
    };
    return programs;
}

int startSuiteProgram(const char* name) {
    std::error_code ec;
    // A current directory the system cannot give is the entry point's to report.
    if (const auto home = std::filesystem::current_path(ec); !ec) {
        if (const auto refusal = programsFolderRefusal(name, home, ownProgramFolder())) {
            std::cerr << *refusal << std::flush;
            // Returning here, before runSuiteProgram, means the screen is never taken and nothing
            // is created.
            return startFailureStatus;
        }
    }
    return runSuiteProgram(name, suitePrograms(), suiteOutputPolicy());
}

}  // namespace osv
