#pragma once
// For tests on a real console: the console's buffers opened by name, key events typed into its
// input, and a fixture that skips its cases when the program has no console.

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace osv::windows::testing {

HANDLE openConsole(const wchar_t* name);

// Types the keys into the console's input, each pressed and released.
void typeKeys(const std::vector<KEY_EVENT_RECORD>& keys);

KEY_EVENT_RECORD character(char c, WORD virtualKey = 0);
KEY_EVENT_RECORD extendedKey(WORD virtualKey, WORD scanCode);

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        HANDLE probe = openConsole(L"CONOUT$");
        if (probe == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console: run these tests on a terminal (in tmux)";
        ::CloseHandle(probe);
    }
};

}  // namespace osv::windows::testing
