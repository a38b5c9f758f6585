#pragma once
// The one place where signals meet the terminal. TERM, HUP and INT and a window resize are
// turned into bytes on a self-pipe that the key wait watches; crash signals (SEGV, ABRT, BUS,
// FPE, ILL) write a reset string prepared in advance, restore the saved terminal modes and
// are raised again. One watch at a time per process; the handlers it replaced come back
// when it is destroyed.

#include <stdexcept>
#include <string>
#include <termios.h>

namespace osv {

// A request to end the run that arrived as a signal (TERM, HUP, INT) or as the terminal going away.
class TerminalInterrupted : public std::runtime_error {
public:
    explicit TerminalInterrupted(int signalNumber);
    int signalNumber() const { return signalNumber_; }

private:
    int signalNumber_;
};

class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable when a signal arrived; hand it to drain().
    int wakeDescriptor() const;

    struct Events {
        bool resized = false;
        int terminatingSignal = 0;  // 0 when none
    };
    // Takes what the signals left on the pipe since the last call.
    Events drain();

    // What a crash signal writes to the terminal and the modes it restores. Pass an empty
    // string and nullptr once the terminal has been given back.
    static void setCrashReset(const std::string& resetBytes, const termios* savedModes);
};

}  // namespace osv
