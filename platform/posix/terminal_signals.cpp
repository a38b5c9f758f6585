#include "platform/posix/terminal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

constexpr int terminatingSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct sigaction previousTerminating[3];
struct sigaction previousCrash[5];
struct sigaction previousResize;

void onWakingSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    if (wakeWriteEnd >= 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(wakeWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

void onCrash(int signalNumber) {
    if (crashResetLength > 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, crashReset, crashResetLength);
    }
    if (crashModesSaved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &crashModes);
    // The handler was installed with SA_RESETHAND: raising again takes the default action.
    ::raise(signalNumber);
}

void install(int signalNumber, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signalNumber, &action, previous);
}

}  // namespace

TerminalInterrupted::TerminalInterrupted(int signalNumber)
    : std::runtime_error(std::string("interrupted by signal ") + std::to_string(signalNumber)),
      signalNumber_(signalNumber) {}

SignalWatch::SignalWatch() {
    if (wakeReadEnd >= 0) throw std::logic_error("a signal watch is already running");
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create the signal pipe");
    wakeReadEnd = ends[0];
    wakeWriteEnd = ends[1];
    for (std::size_t i = 0; i < std::size(terminatingSignals); ++i)
        install(terminatingSignals[i], onWakingSignal, SA_RESTART, &previousTerminating[i]);
    install(SIGWINCH, onWakingSignal, SA_RESTART, &previousResize);
    for (std::size_t i = 0; i < std::size(crashSignals); ++i)
        install(crashSignals[i], onCrash, SA_RESETHAND | SA_NODEFER, &previousCrash[i]);
}

SignalWatch::~SignalWatch() {
    setCrashReset("", nullptr);
    for (std::size_t i = 0; i < std::size(terminatingSignals); ++i)
        ::sigaction(terminatingSignals[i], &previousTerminating[i], nullptr);
    ::sigaction(SIGWINCH, &previousResize, nullptr);
    for (std::size_t i = 0; i < std::size(crashSignals); ++i) ::sigaction(crashSignals[i], &previousCrash[i], nullptr);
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
            else if (events.terminatingSignal == 0)
                events.terminatingSignal = signalNumber;
        }
    }
    return events;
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
