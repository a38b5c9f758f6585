#pragma once
// The one place where signals meet the terminal.
//
// - Ending signals (TERM, HUP, INT, QUIT, USR1, USR2, ALRM, VTALRM, PROF, POLL, PWR, STKFLT and
//   the real-time ones) and a window resize are turned into bytes on a self-pipe that the key
//   wait watches: the run ends cleanly, the terminal given back, with status 128 + the signal.
//   One that was ignored when the watch started stays ignored (nohup keeps working).
// - Crash signals (SEGV, ABRT, BUS, FPE, ILL, TRAP, SYS, and XCPU, which comes when the program
//   may never reach the key wait again) write a reset string prepared in advance and restore
//   the saved terminal modes; then the handler that was installed before the watch takes over
//   (a sanitizer's report, a debugger's hook), or the default action when there was none.
// - A broken pipe is caught and does nothing, so a write to a spooler that has gone away fails
//   with EPIPE; unlike an ignored signal, a caught one is back to its default in the programs
//   started from here.
// One watch at a time per process. When it ends, each earlier handler comes back where the
// watch's own is still installed; where someone else has installed theirs since, theirs stays.

#include <stdexcept>
#include <string>
#include <termios.h>

namespace osv {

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
