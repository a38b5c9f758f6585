#include "platform/windows/console_speaker.h"

#include <windows.h>

#include "platform/windows/console_presenter.h"

namespace osv::windows {

ConsoleSpeaker::ConsoleSpeaker(ConsolePresenter& presenter) : presenter_(presenter) {}

void ConsoleSpeaker::tone(int hertz, double ticks) {
    presenter_.present();
    const auto milliseconds = static_cast<DWORD>(ticks / clockTicksPerSecond * 1000.0 + 0.5);
    if (milliseconds == 0) return;
    // Beep() takes 37 Hz to 32767 Hz and returns when the tone is over.
    const ULONGLONG started = ::GetTickCount64();
    if (hertz >= 37 && hertz <= 32767 && ::Beep(static_cast<DWORD>(hertz), milliseconds)) {
        const ULONGLONG spent = ::GetTickCount64() - started;
        if (spent + 1 >= milliseconds) return;
        ::Sleep(static_cast<DWORD>(milliseconds - spent));  // a Beep() that did not wait (no sound device)
        return;
    }
    ::Sleep(milliseconds);
}

void ConsoleSpeaker::bell() {
    presenter_.present();
    presenter_.beep();
}

}  // namespace osv::windows
