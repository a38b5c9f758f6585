#pragma once
// The keyboard of the real terminal. Before it waits it shows the screen; it then sleeps in
// poll() on the terminal input and the signal pipe (an idle program costs no CPU), decodes
// what arrives, and resolves a lone ESC after a short delay. Keys typed while the window is too
// small for the screen never reach the program: they are refused with the bell, and so is what
// was typed blind and still waits when the window grows again. A resize redraws the screen; a
// signal that ends the run (TERM, HUP, INT, QUIT, ...), or the terminal going away, ends the
// wait with RunInterrupted.

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "platform/posix/key_decoder.h"
#include "platform/keyboard.h"

namespace osv {

class TerminalPresenter;
class SignalWatch;

class TerminalKeyboard : public Keyboard {
public:
    static constexpr std::chrono::milliseconds defaultEscapeDelay{35};

    TerminalKeyboard(TerminalPresenter& presenter, SignalWatch& signals, KeyDecoder decoder, int inputDescriptor,
                     std::chrono::milliseconds escapeDelay = defaultEscapeDelay);

    // Whether a key is already typed: decoded, half decoded or unread on the terminal.
    bool keysWaiting() const;

protected:
    std::string nextKey() override;
    void discardDeviceKeys() override;

private:
    void waitForInput();
    // Decodes what the terminal has sent (one read).
    std::vector<std::string> readInput();
    // Hands keys to the program, or refuses them with the bell while the screen is hidden.
    void deliver(std::vector<std::string> keys);
    void discardWaitingInput();

    TerminalPresenter& presenter_;
    SignalWatch& signals_;
    KeyDecoder decoder_;
    int input_;
    std::chrono::milliseconds escapeDelay_;
    std::deque<std::string> ready_;
};

}  // namespace osv
