#include "platform/windows/console_interrupts.h"

#include <atomic>
#include <csignal>
#include <string>
#include <windows.h>

namespace osv::windows {

namespace {

std::atomic<int> arrived{0};
HANDLE wake = nullptr;
HANDLE givenBack = nullptr;

// How long closing the window waits for the console to be given back; the system allows a
// handler about five seconds.
constexpr DWORD closeWaitMilliseconds = 3000;

BOOL WINAPI onConsoleControl(DWORD type) {
    int number = 0;
    switch (type) {
        case CTRL_C_EVENT: number = SIGINT; break;
        case CTRL_BREAK_EVENT: number = 21; break;  // SIGBREAK
        case CTRL_CLOSE_EVENT: number = 1; break;   // as the terminal hanging up
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: number = SIGTERM; break;
        default: return FALSE;
    }
    int none = 0;
    arrived.compare_exchange_strong(none, number);
    ::SetEvent(wake);
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
        ::WaitForSingleObject(givenBack, closeWaitMilliseconds);
    return TRUE;
}

}  // namespace

ConsoleInterrupts::ConsoleInterrupts() {
    arrived = 0;
    wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    givenBack = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

ConsoleInterrupts::~ConsoleInterrupts() {
    finished();
    ::SetConsoleCtrlHandler(onConsoleControl, FALSE);
}

void* ConsoleInterrupts::wakeEvent() const { return wake; }

int ConsoleInterrupts::pending() const { return arrived.load(); }

void ConsoleInterrupts::finished() {
    if (givenBack) ::SetEvent(givenBack);
}

}  // namespace osv::windows
