/*
 * Helpers for tests that drive a real console: they open its buffers by device name, build key
 * events, and write those events into its input as if they were typed. ConsoleTest checks for a
 * console before each case and arms a one-shot timer that ends the process if the case outlasts
 * its limit. TearDown must delete that timer, because the timer's callback reads the fixture's
 * stored name.
 */
#include "platform/windows/testing/console_input.h"

#include <cstdio>
#include <cstdlib>

namespace osv::windows::testing {

HANDLE openConsole(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

void typeKeys(const std::vector<KEY_EVENT_RECORD>& keys) {
    HANDLE input = openConsole(L"CONIN$");
    for (const auto& k : keys) {
        INPUT_RECORD records[2]{};
        records[0].EventType = KEY_EVENT;
        records[0].Event.KeyEvent = k;
        records[1] = records[0];
        // The release is a copy of the press with bKeyDown cleared, so each key reaches the input
        // as a press followed by its release.
        records[1].Event.KeyEvent.bKeyDown = FALSE;
        DWORD written = 0;
        ::WriteConsoleInputW(input, records, 2, &written);
    }
    ::CloseHandle(input);
}

KEY_EVENT_RECORD character(char c, WORD virtualKey) {
    // With no virtual key given, VkKeyScanW supplies one; its low byte is the key code and its
    // high byte the shift state, which the mask drops. The scan code and control state stay 0.
    return KEY_EVENT_RECORD{TRUE, 1, virtualKey ? virtualKey : static_cast<WORD>(::VkKeyScanW(c) & 0xFF), 0,
                            {static_cast<WCHAR>(c)}, 0};
}

KEY_EVENT_RECORD extendedKey(WORD virtualKey, WORD scanCode) {
    return KEY_EVENT_RECORD{TRUE, 1, virtualKey, scanCode, {0}, ENHANCED_KEY};
}

void ConsoleTest::SetUp() {
    HANDLE probe = openConsole(L"CONOUT$");
    if (probe == INVALID_HANDLE_VALUE) {
        if (std::getenv("OSV_CONSOLE_REQUIRED")) FAIL() << "no console, though the run was started on one";
        GTEST_SKIP() << "no console: run these tests on a terminal (in tmux)";
    }
    ::CloseHandle(probe);
    // Kept in the fixture so the pointer handed to the timer stays valid until TearDown removes
    // the timer.
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A case that hangs ends the run at once, naming itself, instead of holding it to the
    // script's overall limit.
    const auto hanging = [](void* name, BOOLEAN) {
        std::fprintf(stderr, "\n%s: no end after %lu ms: the run is stopped\n", static_cast<std::string*>(name)->c_str(),
                     static_cast<unsigned long>(consoleCaseLimitMilliseconds));
        std::fflush(stderr);
        ::ExitProcess(124);
    };
    ::CreateTimerQueueTimer(&limit_, nullptr, hanging, &name_, consoleCaseLimitMilliseconds, 0, WT_EXECUTEONLYONCE);
}

void ConsoleTest::TearDown() {
    // INVALID_HANDLE_VALUE makes the call wait for a callback already running, so the callback
    // never reads name_ after the fixture is gone.
    if (limit_) ::DeleteTimerQueueTimer(nullptr, limit_, INVALID_HANDLE_VALUE);
    limit_ = nullptr;
}

}  // namespace osv::windows::testing
