// The directory a full-screen program starts in.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/posix/full_screen_program.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

// Moves into a fresh temporary directory and expects it back with an empty message, then removes
// that directory while still inside it; the second call must return a false value and leave
// startText::directoryGone in the message.
TEST(StartingDirectory, ADeletedCurrentDirectoryIsSaidInItalian) {
    const fs::path previous = fs::current_path();
    testing::TemporaryDirectory home;
    std::string message;
    ASSERT_EQ(::chdir(home.path().c_str()), 0);
    EXPECT_EQ(startingDirectory(message), fs::current_path());
    EXPECT_EQ(message, "");

    fs::remove(home.path());
    const auto gone = startingDirectory(message);
    // The earlier directory is restored before the checks so later tests do not run inside a
    // removed directory.
    ASSERT_EQ(::chdir(previous.c_str()), 0);
    EXPECT_FALSE(gone);
    EXPECT_EQ(message, startText::directoryGone);
}

}  // namespace
}  // namespace osv
