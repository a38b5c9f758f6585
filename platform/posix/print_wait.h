#pragma once
// What a printer sink watches while a device, a FIFO or a spooler keeps it waiting: the same
// requests to end the run as the key wait sees. The full-screen entry point hands one to the
// printer it makes (PrintTargetOptions::watch); without one a sink waits only for its target
// and its time limit.

#include <chrono>

namespace osv {

class PrintWaitWatch {
public:
    virtual ~PrintWaitWatch() = default;
    // Readable when something arrived for the watch.
    virtual int wakeDescriptor() const = 0;
    // Takes what arrived: the signal that asks the run to end, or 0 (other events are dealt
    // with here, a resize by redrawing the screen).
    virtual int takeEndRequest() = 0;
    // A run that is ending needs this much longer than an ending signal normally allows (a
    // spooler given its grace to stop).
    virtual void endingTakesLonger(std::chrono::milliseconds /*longer*/) {}
    // Ends the run the way a signal in the key wait would; the sink has let go of its target.
    [[noreturn]] virtual void endRun(int signalNumber) = 0;
};

}  // namespace osv
