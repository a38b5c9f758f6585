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
// - An ending signal gives the run a moment to end by itself (0.8 s); a run still going then
//   (blocked writing to a terminal nobody reads, where the signal restarts the write), or a
//   second ending signal, ends the process at once: pending terminal output dropped, the reset
//   string tried without waiting, the modes restored, status 128 + the first signal.
// - Continuing after a stop (SIGCONT) is reported, so the terminal can be taken over again.
// - A broken pipe is caught and does nothing, so a write to a spooler that has gone away fails
//   with EPIPE; unlike an ignored signal, a caught one is back to its default in the programs
//   started from here.
// One watch at a time per process. When it ends, each earlier handler comes back where the
// watch's own is still installed; where someone else has installed theirs since, theirs stays.

#include <chrono>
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
        bool continued = false;     // back from a stop
        int terminatingSignal = 0;  // 0 when none
    };
    // Takes what the signals left on the pipe since the last call.
    Events drain();

    // A run that is ending in an orderly way but needs longer (a spooler given its grace to
    // stop) postpones the forced end by that much; nothing happens before an ending signal.
    static void postponeForcedEnd(std::chrono::milliseconds longer);

    // What a crash signal writes to the terminal and the modes it restores. Pass an empty
    // string and nullptr once the terminal has been given back.
    static void setCrashReset(const std::string& resetBytes, const termios* savedModes);
};

}  // namespace osv
