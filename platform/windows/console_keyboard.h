#pragma once
// The keyboard of the Windows console. Before it waits it shows the screen; it then sleeps on
// the console input and the interrupt event (an idle program costs no CPU) and turns the key
// events into keys. A change of the window's size redraws the screen; while the window is too
// small, keys are refused with the bell, so none typed blind reaches the program. An interrupt ends
// the wait with RunInterrupted.

#include <deque>
#include <string>

#include "platform/keyboard.h"

namespace osv::windows {

class ConsolePresenter;
class ConsoleInterrupts;

class ConsoleKeyboard : public Keyboard {
public:
    ConsoleKeyboard(ConsolePresenter& presenter, ConsoleInterrupts& interrupts);

    // Keys already read from the console but not yet delivered (handed to the next program).
    std::deque<std::string> takeUnread();
    void putUnread(std::deque<std::string> keys);

protected:
    std::string nextKey() override;
    void discardDeviceKeys() override;

private:
    void waitForInput();

    ConsolePresenter& presenter_;
    ConsoleInterrupts& interrupts_;
    std::deque<std::string> ready_;
};

}  // namespace osv::windows
