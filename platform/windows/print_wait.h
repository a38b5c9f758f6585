#pragma once
// What a printer sink watches while a spooler command keeps it waiting: the same requests to
// end the run as the key wait sees (Ctrl+C, Ctrl+Break, the console window closed). The
// full-screen entry point hands one to the printer it makes (PrintTargetOptions::watch);
// without one a sink waits only for its target and its time limit.

namespace osv {

class PrintWaitWatch {
public:
    virtual ~PrintWaitWatch() = default;
    // Signalled when a request to end the run arrived (a HANDLE).
    virtual void* wakeEvent() const = 0;
    // The request that arrived (its signal number), or 0.
    virtual int pendingEndRequest() const = 0;
    // Ends the run the way the request would in the key wait; the sink has let go of its target.
    [[noreturn]] virtual void endRun(int signalNumber) = 0;
};

}  // namespace osv
