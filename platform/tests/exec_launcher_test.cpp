/*
 * Tests ExecLauncher: findProgram looks up a program name in the data directory and beside the
 * running executable, and startProgram either throws an OsError or replaces the process with the
 * program. writeProgram makes small scripts with chosen permission bits, so lookups can be tried
 * against executable and non-executable files. The launcher's constructor takes a callback, and
 * the tests record when it runs: never when the program is missing, and before the exec when a
 * start succeeds.
 */
#include "platform/posix/exec_launcher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

void writeProgram(const fs::path& path, const std::string& text, fs::perms permissions) {
    // The stream is a temporary, so the file is closed before its permissions are set.
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, permissions);
}

constexpr auto executable = fs::perms::owner_all;
// Read and write without execute; the lookup must pass over such a file.
constexpr auto notExecutable = fs::perms::owner_read | fs::perms::owner_write;

TEST(ExecLauncher, FindsAnExecutableFileOfThatNameInAnyCase) {
    testing::TemporaryDirectory home;
    // A name that nothing beside this test binary bears.
    writeProgram(home.path() / "NEXTPROG", "#!/bin/sh\n", executable);
    writeProgram(home.path() / "notes", "text", notExecutable);
    fs::create_directory(home.path() / "tools");
    // Lookup ignores case and returns the path spelled as it is on disk.
    EXPECT_EQ(ExecLauncher::findProgram("nextprog", home.path()), home.path() / "NEXTPROG");
    EXPECT_FALSE(ExecLauncher::findProgram("notes", home.path()));
    EXPECT_FALSE(ExecLauncher::findProgram("tools", home.path()));
    // A name that carries a path, or an embedded NUL, is refused even though the part before it
    // leads to an existing program.
    EXPECT_FALSE(ExecLauncher::findProgram("tools/../NEXTPROG", home.path()));
    EXPECT_FALSE(ExecLauncher::findProgram(std::string("nextprog\0", 9), home.path()));
    // Beside the running program too: this test binary is found there.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(ExecLauncher::findProgram(self.filename().string(), home.path()), self);
}

TEST(ExecLauncher, AProgramBesideTheExecutableWinsOverOnePlantedInTheData) {
    // The data directory holds a program of the same name as one installed beside the running
    // executable (this test binary), in another case as DOS copies would have it.
    testing::TemporaryDirectory home;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::string upper = self.filename().string();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Both the same-case copy and the upper-case copy lose to the executable's own directory; each
    // is removed before the next is tried, so only one is planted at a time.
    for (const auto& planted : {self.filename().string(), upper}) {
        writeProgram(home.path() / planted, "#!/bin/sh\n", executable);
        EXPECT_EQ(ExecLauncher::findProgram(self.filename().string(), home.path()), self) << planted;
        fs::remove(home.path() / planted);
    }
}

TEST(ExecLauncher, MissingProgramIsError53AndKeepsTheTerminal) {
    testing::TemporaryDirectory home;
    bool gaveBack = false;
    ExecLauncher launcher([&] { gaveBack = true; });
    try {
        launcher.startProgram("no-such-program", Directory(home.path()));
        FAIL() << "started a program that is not there";
    } catch (const OsError& error) {
        // A missing program throws fileNotFound, and the callback never runs.
        EXPECT_EQ(error.number(), errorNumber::fileNotFound);
    }
    EXPECT_FALSE(gaveBack);
}

TEST(ExecLauncher, ReplacesTheProcessInTheProgramsCurrentDirectory) {
    testing::TemporaryDirectory home;
    fs::create_directory(home.path() / "2026.osv");
    const fs::path report = home.path() / "started";
    writeProgram(home.path() / "2026.osv" / "Nextprog",
                 "#!/bin/sh\necho \"$# $(pwd -P)\" > '" + report.string() + "'\nexit 7\n", executable);
    // The child calls startProgram; a successful start replaces it with the script, so waitpid
    // sees 7, while 99 would mean startProgram came back.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Directory directory(home.path());
        directory.change("2026.osv");
        const fs::path marker = home.path() / "gave-back";
        // The callback leaves a file that the parent can still see after the child has ended.
        ExecLauncher launcher([&] { std::ofstream{marker}; });
        try {
            launcher.startProgram("nextprog", directory);
        } catch (...) {
        }
        ::_exit(99);  // only when it returned
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    // canonical resolves links as pwd -P does, so the temporary path compares equal; the zero
    // shows that no arguments were passed.
    EXPECT_EQ(line, "0 " + fs::canonical(home.path() / "2026.osv").string());
    EXPECT_TRUE(fs::exists(home.path() / "gave-back"));
}

}  // namespace
}  // namespace osv
