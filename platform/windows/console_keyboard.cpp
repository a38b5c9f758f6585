/*
 * Turns console input into keys for the Keyboard base. nextKey hands out the queue that
 * waitForInput fills. waitForInput checks for an interrupt, shows the screen, then sleeps on both
 * the console input and the interrupt event. takeUnread and putUnread move the queued keys out and
 * back in, so keys typed ahead are not lost between programs.
 */
#include "platform/windows/console_keyboard.h"

#include <utility>
#include <windows.h>

#include "platform/windows/console_interrupts.h"
#include "platform/run_interrupted.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_presenter.h"

namespace osv::windows {

ConsoleKeyboard::ConsoleKeyboard(ConsolePresenter& presenter, ConsoleInterrupts& interrupts)
    : presenter_(presenter), interrupts_(interrupts) {}

std::deque<std::string> ConsoleKeyboard::takeUnread() { return std::exchange(ready_, {}); }

void ConsoleKeyboard::putUnread(std::deque<std::string> keys) {
    for (auto& k : keys) ready_.push_back(std::move(k));
}

// Both the keys already queued here and the events still waiting in the console's own buffer are
// dropped.
void ConsoleKeyboard::discardDeviceKeys() {
    ready_.clear();
    ::FlushConsoleInputBuffer(presenter_.inputHandle());
}

std::string ConsoleKeyboard::nextKey() {
    while (ready_.empty()) waitForInput();
    std::string k = std::move(ready_.front());
    ready_.pop_front();
    return k;
}

void ConsoleKeyboard::waitForInput() {
    // Checked before sleeping, because the wake event is manual-reset and nothing here resets it:
    // once an interrupt has come, waiting again would return at once forever.
    if (int number = interrupts_.pending()) throw RunInterrupted(number);
    presenter_.present();
    HANDLE input = presenter_.inputHandle();
    HANDLE watched[2] = {input, interrupts_.wakeEvent()};
    const DWORD woke = ::WaitForMultipleObjects(2, watched, FALSE, INFINITE);
    if (int number = interrupts_.pending()) throw RunInterrupted(number);
    // A wake that is not the input handle with no interrupt noted, such as a failed wait, ends the
    // run as a hang-up (1).
    if (woke != WAIT_OBJECT_0) throw RunInterrupted(1);  // the console has gone away

    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!::ReadConsoleInputW(input, records, 64, &got)) throw RunInterrupted(1);
    for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            presenter_.redrawAll();
            presenter_.present();
            continue;
        }
        if (record.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
        KeyEvent event{k.bKeyDown != FALSE, k.wRepeatCount, k.wVirtualKeyCode, k.wVirtualScanCode,
                       static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState};
        // The window may have been made smaller without an event reaching us yet.
        presenter_.present();
        // A key typed while the notice shows would act on a screen nobody sees: refused.
        if (presenter_.showingNotice()) {
            // The bell sounds only for an event that would have given keys, so a key let go or a
            // shift key alone stays silent.
            if (!keysFromEvent(event).empty()) presenter_.beep();
            continue;
        }
        for (auto& key : keysFromEvent(event)) ready_.push_back(std::move(key));
    }
}

}  // namespace osv::windows
