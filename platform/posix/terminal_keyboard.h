#pragma once
// The keyboard of the real terminal. Before it waits it shows the screen; it then sleeps in
// poll() on the terminal input and the signal pipe (an idle program costs no CPU), decodes
// what arrives, and resolves a lone ESC after a short delay. A resize redraws the screen; a
// signal that ends the run (TERM, HUP, INT, QUIT, ...), or the terminal going away, ends the
// wait with TerminalInterrupted.

#include <chrono>
#include <deque>
#include <string>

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

private:
    void waitForInput();

    TerminalPresenter& presenter_;
    SignalWatch& signals_;
    KeyDecoder decoder_;
    int input_;
    std::chrono::milliseconds escapeDelay_;
    std::deque<std::string> ready_;
};

}  // namespace osv
