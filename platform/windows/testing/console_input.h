#pragma once
// For tests on a real console: the console's buffers opened by name, key events typed into its
// input, and a fixture for the cases: without a console they are skipped, or fail when the run
// was meant to have one (OSV_CONSOLE_REQUIRED, set by run_in_console.sh); each case has a time
// limit, so a wait that never ends fails in seconds and names the case.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace osv::windows::testing {

HANDLE openConsole(const wchar_t* name);

// Types the keys into the console's input, each pressed and released.
void typeKeys(const std::vector<KEY_EVENT_RECORD>& keys);

KEY_EVENT_RECORD character(char c, WORD virtualKey = 0);
KEY_EVENT_RECORD extendedKey(WORD virtualKey, WORD scanCode);

// How long one case may take before the run is ended as hanging.
constexpr DWORD consoleCaseLimitMilliseconds = 30000;

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    HANDLE limit_ = nullptr;
    std::string name_;
};

}  // namespace osv::windows::testing
