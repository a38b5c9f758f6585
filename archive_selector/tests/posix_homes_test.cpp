// SELARCHI where the suite home itself is against it: a full disk while the listing is
// written, a home that cannot be written, a home deeper than the system's limit on a path.
// Each runs in a child process (a file-size limit, a change of the current directory).

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive_selector/archive_selector.h"
#include "platform/testing/test_platform.h"
#include "testing/child_process.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

const std::string listingFileName = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.\xFF\xFF\xFF";

// The cleared screen's first line and the farewell, as the child saw them.
std::string endingOf(ArchiveSelector& selector, testing::TestPlatform& tp, int status) {
    return "status " + std::to_string(status) + "\nscreen [" + tp.screen.text(1, 1, 5) + "]\n" + selector.farewell();
}

TEST(SelectorHomes, AListingCutShortByAFullDiskIsAFailureWithItsNumberNotAnEmptyList) {
    testing::TestPlatform tp;
    fs::create_directory(tp.home() / "2025.osv");
    const std::string report = testing::inChildProcess([&](std::string& out) {
        // The file-size limit stands for the full disk: the listing's first bytes fit, the rest not.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ArchiveSelector selector(tp.platform());
        out = endingOf(selector, tp, selector.run());
    });
    EXPECT_NE(report.find("status 1\nscreen [ 61  ]\n 61 \n"), std::string::npos) << report;
    EXPECT_NE(report.find(testing::cp437("L'elenco degli archivi non si è potuto scrivere: Scrittura non riuscita su ")),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(": file troppo grande"), std::string::npos) << report;
    EXPECT_EQ(report.find("Non ci sono"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(tp.home() / listingFileName)) << "the listing begun is left";
}

TEST(SelectorHomes, AHomeThatCannotBeWrittenEndsWith53AndSaysWhichFileAndWhy) {
    testing::TestPlatform tp;
    const std::string report = testing::inChildProcess([&](std::string& out) {
        if (!testing::loseWriteAccess(tp.home())) {
            out = "skip";
            return;
        }
        ArchiveSelector selector(tp.platform());
        out = endingOf(selector, tp, selector.run());
    });
    if (report == "skip") GTEST_SKIP() << "the test cannot take the write access to a folder away";
    EXPECT_EQ(report, "status 1\nscreen [ 53  ]\n 53 \n" +
                          testing::cp437("L'elenco degli archivi non si è potuto creare: $'") + tp.home().string() +
                          "/\\377\\377\\377\\377\\377\\377\\377\\377.\\377\\377\\377': accesso negato");
}

TEST(SelectorHomes, AHomeDeeperThanThePathLimitIsWorkedInRelativeToItself) {
    testing::TestPlatform tp;
    const std::string report = testing::inChildProcess([&](std::string& out) {
        testing::enterDeepDirectory(tp.home(), 4200);
        fs::create_directory("2025.osv");
        tp.directory = Directory(homeToWorkIn(fs::current_path(), PATH_MAX));
        tp.keyboard.press(key::f1).press(key::down).type("\r").then([&] {
            out += "chosen [" + tp.screen.text(5, 23, 4) + "]\n";
        });
        tp.keyboard.type("S");
        ArchiveSelector selector(tp.platform());
        out += "status " + std::to_string(selector.run()) + "\n" + selector.farewell();
        std::ifstream pointer("selarchi.dat", std::ios::binary);
        out += "\npointer [" + std::string(std::istreambuf_iterator<char>(pointer), {}) + "]";
        for (const auto& started : tp.launcher.started) out += "\nstarted " + started;
    });
    EXPECT_EQ(report, "chosen [2025]\nstatus 0\n\npointer [2025.osv]\nstarted menuosv");
}

}  // namespace
}  // namespace osv
