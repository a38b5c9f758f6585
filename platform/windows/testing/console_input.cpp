#include "platform/windows/testing/console_input.h"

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
        records[1].Event.KeyEvent.bKeyDown = FALSE;
        DWORD written = 0;
        ::WriteConsoleInputW(input, records, 2, &written);
    }
    ::CloseHandle(input);
}

KEY_EVENT_RECORD character(char c, WORD virtualKey) {
    return KEY_EVENT_RECORD{TRUE, 1, virtualKey ? virtualKey : static_cast<WORD>(::VkKeyScanW(c) & 0xFF), 0,
                            {static_cast<WCHAR>(c)}, 0};
}

KEY_EVENT_RECORD extendedKey(WORD virtualKey, WORD scanCode) {
    return KEY_EVENT_RECORD{TRUE, 1, virtualKey, scanCode, {0}, ENHANCED_KEY};
}

}  // namespace osv::windows::testing
