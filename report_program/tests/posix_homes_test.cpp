// PRNQUOTE where the suite home itself is against it: a home that cannot be written, a home
// deeper than the system's limit on a path. Each runs in a child process (a change of user or
// of the current directory).

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/printer.h"
#include "report_program/report_program.h"
#include "report_program/tests/report_fixture.h"
#include "testing/child_process.h"

namespace fs = std::filesystem;

namespace osv::testing {
namespace {

ReportFixture threePayments() {
    ReportFixture fixture;
    for (int n = 1; n <= 3; ++n) fixture.payments.push_back(samplePayment(n));
    return fixture;
}

// The screen says what the old program said; what it cannot say (the file, the cause) follows.
TEST(ReportHomes, AHomeThatCannotBeWrittenSaysWhichFileAndWhy) {
    TestPlatform tp;
    threePayments().write(tp);
    const std::string report = inChildProcess([&](std::string& out) {
        if (!loseWriteAccess(tp.home())) {
            out = "skip";
            return;
        }
        ReportProgram program(tp.platform());
        tp.keyboard.type("x");
        out = "status " + std::to_string(program.run()) + "\n" + program.farewell();
    });
    if (report == "skip") GTEST_SKIP() << "the test cannot take the write access to a folder away";
    // The data that is only read opens for reading; the first file to be written is the report.
    EXPECT_EQ(report, "status 1\nErrore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo "
                      "openReportFile\nvideo2.pro non si pu\x95 scrivere: accesso negato");
}

TEST(ReportHomes, AHomeDeeperThanThePathLimitIsWorkedInRelativeToItself) {
    TestPlatform tp;
    threePayments().write(tp);
    const std::string report = inChildProcess([&](std::string& out) {
        enterDeepDirectory(tp.home(), 4200);
        for (const char* name : {"sezione.dat", "selarchi.dat", "2024.osv"})
            fs::copy(tp.home() / name, name, fs::copy_options::recursive);
        const fs::path home = homeToWorkIn(fs::current_path(), PATH_MAX);
        Directory directory(home);
        const auto printer = makePrinter("", home);
        const SettingsPrinterFactory printers(home, OutputPolicy(), nullptr);
        Platform platform{tp.screen, tp.keyboard, tp.speaker, tp.clock, directory, *printer, tp.launcher, printers};
        ReportProgram program(platform);
        tp.keyboard.type("\r\rsS").key("\x1b");
        out = "status " + std::to_string(program.run()) + "\n" + program.farewell();
        std::ifstream letter("lpt1.prn", std::ios::binary);
        const std::string printed(std::istreambuf_iterator<char>(letter), {});
        out += "\nletter " + std::string(printed.starts_with("\x1b@") && printed.ends_with("\x0c") ? "whole" : "missing");
        for (const auto& started : tp.launcher.started) out += "\nstarted " + started;
    });
    EXPECT_EQ(report, "status 0\n\nletter whole\nstarted menuosv");
}

}  // namespace
}  // namespace osv::testing
