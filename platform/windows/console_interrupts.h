#pragma once
// The console's interrupts: Ctrl+C, Ctrl+Break, closing the console window, logging off and
// shutting down. Each sets an event that the key wait watches, so the run ends through the
// normal way out and the console is given back. Closing, logging off and shutting down end
// the process as soon as the handler returns: the handler waits (a few seconds at most) until
// the console has been given back. One watch at a time per process.

#include <stdexcept>

namespace osv::windows {

class ConsoleInterrupts {
public:
    ConsoleInterrupts();
    ~ConsoleInterrupts();
    ConsoleInterrupts(const ConsoleInterrupts&) = delete;
    ConsoleInterrupts& operator=(const ConsoleInterrupts&) = delete;

    // Signalled when an interrupt arrived (a HANDLE).
    void* wakeEvent() const;
    // The interrupt that arrived (its signal number), 0 when none.
    int pending() const;
    // The console has been given back: a handler waiting to let the process end may return.
    void finished();
};

}  // namespace osv::windows
