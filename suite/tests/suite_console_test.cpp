// The suite's programs on a real console, one after another in one process, as the Windows
// side runs them: the menu starts the report in this process, and the report the menu again.
// And started by a double click in their own folder, where no data is: refused before the
// console is taken.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/full_screen_program.h"
#include "platform/program_launcher.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/console_text.h"
#include "platform/windows/testing/console_input.h"
#include "suite/start_place.h"
#include "suite/suite_programs.h"
#include "suite_data/suite_names.h"
#include "tools/demo_suite.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

using windows::testing::character;
using windows::testing::typeKeys;
using SuiteOnConsole = windows::testing::ConsoleTest;

TEST_F(SuiteOnConsole, SuiteProgramsRunOneAfterAnotherInThisProcess) {
    // menuosv, prnquote and selarchi lie beside this test program in the build, so the menu
    // starts the report in this process, and the report the menu again.
    osv::testing::TemporaryDirectory home;
    demo::writeDemoSuite(home.path());
    std::ofstream(home.path() / fileName::archivePointer, std::ios::binary) << "2025.osv";
    ::SetEnvironmentVariableW(L"OSV_PRINTER", nullptr);
    ::_putenv("OSV_PRINTER=");
    const fs::path before = fs::current_path();
    fs::current_path(home.path());

    const KEY_EVENT_RECORD enter{TRUE, 1, VK_RETURN, 28, {L'\r'}, 0};
    const KEY_EVENT_RECORD escape{TRUE, 1, VK_ESCAPE, 1, {0}, 0};
    // Menu: 1 (report). Report: both criteria empty, S (print), S (80 columns), Esc (menu).
    // Menu: 0 (leave).
    typeKeys({character('1'), enter, enter, character('s'), character('s'), escape, character('0')});
    const int status = runSuiteProgram(programName::menu, suitePrograms(), suiteOutputPolicy());
    fs::current_path(before);

    EXPECT_EQ(status, 0);
    std::ifstream printed(home.path() / "stampa.prn", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(printed), {});
    EXPECT_NE(bytes.find("\x0c"), std::string::npos) << "the letter was printed to stampa.prn";
    EXPECT_FALSE(fs::exists(home.path() / fileName::reportWork)) << "the report ended through its Esc";
}

// Runs the program file in its own folder, standard output and error into a file; its status.
DWORD runInItsFolder(const fs::path& program, const fs::path& output) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = ::CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr);
    HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ, &inheritable, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::wstring line = L"\"" + program.wstring() + L"\"";
    PROCESS_INFORMATION process{};
    DWORD status = 255;
    if (::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         program.parent_path().c_str(), &startup, &process)) {
        if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 254);
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    ::CloseHandle(nothing);
    ::CloseHandle(out);
    return status;
}

TEST(SuiteStartPlace, AProgramInItsOwnFolderWithoutDataCreatesNothingAndSaysWhereTheDataIs) {
    for (const char* name : {programName::selector, programName::menu, programName::report}) {
        SCOPED_TRACE(name);
        osv::testing::TemporaryDirectory folder, scratch;
        const fs::path program = folder.path() / (std::string(name) + ".exe");
        fs::copy_file(ownProgramFolder() / program.filename(), program);
        const fs::path said = scratch.path() / "uscita.txt";
        EXPECT_EQ(runInItsFolder(program, said), static_cast<DWORD>(startFailureStatus));
        std::ifstream in(said, std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        // Text to a file is in the console's code page, as `type` shows it.
        const std::string refusal = osv::windows::inCodePage(std::string(name) + ": questa \xC3\xA8 la cartella dei programmi",
                                                             osv::windows::userTextCodePage());
        EXPECT_NE(text.find(refusal), std::string::npos) << text;
        EXPECT_NE(text.find("%APPDATA%\\OSV\\osv.ini,"), std::string::npos) << text;
        EXPECT_NE(text.find("sezione [cartella], voce dati"), std::string::npos) << text;
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<fs::path>{program.filename()}) << "the program created something";
    }
}

TEST(SuiteStartPlace, DataOrAnotherFolderLetsTheProgramStart) {
    osv::testing::TemporaryDirectory programs, data;
    EXPECT_TRUE(programsFolderRefusal("selarchi", programs.path(), programs.path()));
    EXPECT_FALSE(programsFolderRefusal("selarchi", data.path(), programs.path()));
    EXPECT_FALSE(programsFolderRefusal("selarchi", programs.path(), fs::path()));
    // A suite kept in its data folder, programs beside the data (copied from DOS, upper case).
    for (const char* data : {"SEZIONE.DAT", "2024.OSV"}) {
        osv::testing::TemporaryDirectory both;
        if (std::string(data).ends_with(".OSV"))
            fs::create_directory(both.path() / data);
        else
            std::ofstream(both.path() / data, std::ios::binary) << "x";
        EXPECT_FALSE(programsFolderRefusal("selarchi", both.path(), both.path())) << data;
    }
}

}  // namespace
}  // namespace osv
