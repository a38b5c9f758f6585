// The suite's programs on a real console, one after another in one process, as the Windows
// side runs them: the menu starts the report in this process, and the report the menu again.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/full_screen_program.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/testing/console_input.h"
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

}  // namespace
}  // namespace osv
