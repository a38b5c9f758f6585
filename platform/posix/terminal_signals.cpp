#include "platform/posix/terminal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace osv {

namespace {

// Signal-handler plumbing: handlers can reach nothing else.
int wakeWriteEnd = -1;
int wakeReadEnd = -1;
constexpr std::size_t resetCapacity = 512;
char crashReset[resetCapacity];
volatile std::size_t crashResetLength = 0;
termios crashModes{};
volatile sig_atomic_t crashModesSaved = 0;

// What each signal had before the watch, and whether the watch installed its own.
struct sigaction previousAction[NSIG];
bool watched[NSIG];

// SIGXFSZ is left out on purpose: the full-screen entry ignores it, so that writing past the
// file size limit fails like a full disk.
constexpr int fixedEndingSignals[] = {SIGTERM, SIGHUP,    SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                      SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT};
constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU};

std::vector<int> endingSignals() {
    std::vector<int> signals(std::begin(fixedEndingSignals), std::end(fixedEndingSignals));
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}

// The first ending signal that arrived, 0 before any.
volatile sig_atomic_t firstEndingSignal = 0;
// How long the run may take to end by itself once an ending signal has come.
constexpr long forcedEndMicroseconds = 800'000;

void armForcedEnd(long microseconds) {
    itimerval timer{};
    timer.it_value.tv_sec = microseconds / 1'000'000;
    timer.it_value.tv_usec = microseconds % 1'000'000;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

// The run did not end in time (a terminal nobody reads keeps it in a write that the signal
// restarts), or a second ending signal came: what can be given back without waiting is given
// back, and the process ends now with the first signal's status.
[[noreturn]] void endNow() {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    ::tcflush(STDOUT_FILENO, TCOFLUSH);
    if (crashResetLength > 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, crashReset, crashResetLength);
    }
    if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags);
    if (crashModesSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &crashModes);
    ::_exit(128 + firstEndingSignal);
}

void onWakingSignal(int signalNumber) {
    const int savedErrno = errno;
    if (signalNumber != SIGWINCH && signalNumber != SIGCONT) {
        if (firstEndingSignal != 0) endNow();
        firstEndingSignal = signalNumber;
        armForcedEnd(forcedEndMicroseconds);
    }
    const char byte = static_cast<char>(signalNumber);
    if (wakeWriteEnd >= 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(wakeWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

void onBrokenPipe(int) {}

void onCrash(int signalNumber, siginfo_t* info, void* context) {
    if (crashResetLength > 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, crashReset, crashResetLength);
    }
    if (crashModesSaved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &crashModes);
    // The earlier disposition comes back first: a fault repeated on return, or one inside the
    // earlier handler, goes straight to it.
    const struct sigaction& before = previousAction[signalNumber];
    ::sigaction(signalNumber, &before, nullptr);
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(signalNumber, info, context);
        return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signalNumber);
        return;
    }
    // No handler before us: the default action (a crash ignored would only fault again).
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void install(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signalNumber, &action, &previousAction[signalNumber]);
    watched[signalNumber] = true;
}

void installCrash(int signalNumber) {
    struct sigaction action{};
    action.sa_sigaction = onCrash;
    sigemptyset(&action.sa_mask);
    // On the alternate signal stack where there is one (a sanitizer sets one up), so that a
    // stack overflow still reaches the handler.
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    ::sigaction(signalNumber, &action, &previousAction[signalNumber]);
    watched[signalNumber] = true;
}

bool isIgnored(int signalNumber) {
    struct sigaction current{};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
           current.sa_handler == SIG_IGN;
}

bool ownHandlerInstalled(int signalNumber) {
    struct sigaction current{};
    if (::sigaction(signalNumber, nullptr, &current) != 0) return false;
    if (current.sa_flags & SA_SIGINFO) return current.sa_sigaction == onCrash;
    return current.sa_handler == onWakingSignal || current.sa_handler == onBrokenPipe;
}

}  // namespace

SignalWatch::SignalWatch() {
    if (wakeReadEnd >= 0) throw std::logic_error("una sorveglianza dei segnali è già attiva");
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("impossibile creare il canale dei segnali");
    wakeReadEnd = ends[0];
    wakeWriteEnd = ends[1];
    std::fill(std::begin(watched), std::end(watched), false);
    for (int s : endingSignals())
        if (!isIgnored(s)) install(s, onWakingSignal, SA_RESTART);
    install(SIGWINCH, onWakingSignal, SA_RESTART);
    // Back from a stop (SIGSTOP, Ctrl+Z): the shell has had the terminal meanwhile.
    install(SIGCONT, onWakingSignal, SA_RESTART);
    install(SIGPIPE, onBrokenPipe, SA_RESTART);
    for (int s : crashSignals) installCrash(s);
}

SignalWatch::~SignalWatch() {
    setCrashReset("", nullptr);
    if (firstEndingSignal != 0) armForcedEnd(0);
    firstEndingSignal = 0;
    for (int s = 1; s < NSIG; ++s) {
        if (watched[s] && ownHandlerInstalled(s)) ::sigaction(s, &previousAction[s], nullptr);
        watched[s] = false;
    }
    ::close(wakeWriteEnd);
    ::close(wakeReadEnd);
    wakeWriteEnd = -1;
    wakeReadEnd = -1;
}

int SignalWatch::wakeDescriptor() const { return wakeReadEnd; }

SignalWatch::Events SignalWatch::drain() {
    Events events;
    char bytes[64];
    for (;;) {
        const ssize_t got = ::read(wakeReadEnd, bytes, sizeof bytes);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            const int signalNumber = static_cast<unsigned char>(bytes[i]);
            if (signalNumber == SIGWINCH)
                events.resized = true;
            else if (signalNumber == SIGCONT)
                events.continued = true;
            else if (events.terminatingSignal == 0)
                events.terminatingSignal = signalNumber;
        }
    }
    return events;
}

void SignalWatch::postponeForcedEnd(std::chrono::milliseconds longer) {
    if (wakeReadEnd < 0 || firstEndingSignal == 0) return;
    armForcedEnd(static_cast<long>(std::chrono::microseconds(longer).count()) + forcedEndMicroseconds);
}

void SignalWatch::setCrashReset(const std::string& resetBytes, const termios* savedModes) {
    // Keep the handler from seeing a half-written string.
    crashResetLength = 0;
    crashModesSaved = 0;
    const std::size_t length = std::min(resetBytes.size(), resetCapacity);
    std::memcpy(crashReset, resetBytes.data(), length);
    if (savedModes) {
        crashModes = *savedModes;
        crashModesSaved = 1;
    }
    crashResetLength = length;
}

}  // namespace osv
