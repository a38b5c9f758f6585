// The signal watch in forked children, each reporting through its exit status: which signals
// end the run through the key wait, what a crash writes and whom it hands over to, and what
// comes back when the watch ends.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/terminal_signals.h"

namespace osv {
namespace {

struct ChildResult {
    int waitStatus = 0;
    std::string output;  // what the child wrote to its standard output

    bool exited(int status) const { return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == status; }
    bool killedBy(int signalNumber) const { return WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == signalNumber; }
    std::string describe() const {
        if (WIFEXITED(waitStatus)) return "exited " + std::to_string(WEXITSTATUS(waitStatus)) + ", wrote '" + output + "'";
        if (WIFSIGNALED(waitStatus))
            return "killed by signal " + std::to_string(WTERMSIG(waitStatus)) + ", wrote '" + output + "'";
        return "ended oddly";
    }
};

// Runs body in a child with its standard output on a pipe and no core dumps; the child
// exits with what body returns.
ChildResult inChild(const std::function<int()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        ::close(channel[0]);
        ::dup2(channel[1], STDOUT_FILENO);
        ::close(channel[1]);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::_exit(body());
    }
    ::close(channel[1]);
    ChildResult result;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    while (::waitpid(child, &result.waitStatus, 0) < 0 && errno == EINTR) {
    }
    return result;
}

volatile sig_atomic_t calls = 0;
volatile sig_atomic_t lastSignal = 0;
void countingHandler(int signalNumber) {
    calls = calls + 1;
    lastSignal = signalNumber;
}
void countingInfoHandler(int signalNumber, siginfo_t* info, void*) {
    calls = calls + 1;
    lastSignal = info != nullptr && info->si_signo == signalNumber ? signalNumber : -1;
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

void setInfoHandler(int signalNumber) {
    struct sigaction action{};
    action.sa_sigaction = countingInfoHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    ::sigaction(signalNumber, &action, nullptr);
}

bool handlerIs(int signalNumber, void (*handler)(int)) {
    struct sigaction current{};
    ::sigaction(signalNumber, nullptr, &current);
    return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == handler;
}

const int endingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1,   SIGUSR2, SIGALRM,
                             SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT};
const int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU};

TEST(SignalWatch, EndingSignalsWakeTheKeyWaitAndLeaveTheProcessRunning) {
    std::vector<int> signals(std::begin(endingSignals), std::end(endingSignals));
    signals.push_back(SIGRTMIN);
    signals.push_back(SIGRTMAX);
    for (int s : signals) {
        SCOPED_TRACE(strsignal(s));
        const auto result = inChild([s] {
            SignalWatch watch;
            ::raise(s);
            const auto events = watch.drain();
            return events.terminatingSignal == s && !events.resized ? 0 : 1;
        });
        EXPECT_TRUE(result.exited(0)) << result.describe();
    }
}

TEST(SignalWatch, ContinuingAfterAStopIsReportedAndEndsNothing) {
    const auto result = inChild([] {
        SignalWatch watch;
        ::raise(SIGCONT);
        const auto events = watch.drain();
        return events.continued && events.terminatingSignal == 0 && !events.resized ? 0 : 1;
    });
    EXPECT_TRUE(result.exited(0)) << result.describe();
}

// A terminal nobody reads keeps a write blocked, and an ending signal only restarts it: the
// watch then ends the process by itself, with the signal's status. (The wait below only
// bounds a failing run; it measures nothing.)
TEST(SignalWatch, AnEndingSignalEndsARunBlockedWritingToAStalledOutput) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        ::dup2(channel[1], STDOUT_FILENO);
        ::close(channel[1]);
        SignalWatch watch;
        const std::string screenful(4096, 'x');
        for (;;) {
            if (::write(STDOUT_FILENO, screenful.data(), screenful.size()) < 0 && errno != EINTR) ::_exit(3);
        }
    }
    ::close(channel[1]);
    // Nobody reads: the pipe fills and the child's write blocks.
    ::usleep(300'000);
    ::kill(child, SIGTERM);
    int status = 0;
    pid_t got = 0;
    for (int tries = 0; tries < 200 && got == 0; ++tries) {
        got = ::waitpid(child, &status, WNOHANG);
        if (got == 0) ::usleep(50'000);
    }
    if (got == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(channel[0]);
    ASSERT_NE(got, 0) << "still blocked in its write ten seconds after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
}

TEST(SignalWatch, ASignalIgnoredAtTheStartStaysIgnored) {
    const auto result = inChild([] {
        ::signal(SIGHUP, SIG_IGN);
        SignalWatch watch;
        ::raise(SIGHUP);
        return watch.drain().terminatingSignal;
    });
    EXPECT_TRUE(result.exited(0)) << result.describe();
}

TEST(SignalWatch, AWriteToAPipeWithoutReaderFailsInsteadOfEndingTheProcess) {
    const auto result = inChild([] {
        ::signal(SIGPIPE, SIG_DFL);
        SignalWatch watch;
        int ends[2];
        if (::pipe(ends) != 0) return 2;
        ::close(ends[0]);
        const ssize_t put = ::write(ends[1], "x", 1);
        return put == -1 && errno == EPIPE ? 0 : 1;
    });
    EXPECT_TRUE(result.exited(0)) << result.describe();
}

TEST(SignalWatch, ACrashWritesTheResetAndTakesTheDefaultActionWhenNoHandlerWasThere) {
    for (int s : crashSignals) {
        SCOPED_TRACE(strsignal(s));
        const auto result = inChild([s] {
            ::signal(s, SIG_DFL);  // a sanitizer may have put its own handler here
            SignalWatch watch;
            SignalWatch::setCrashReset("<reset>", nullptr);
            ::raise(s);
            return 0;
        });
        EXPECT_TRUE(result.killedBy(s)) << result.describe();
        EXPECT_EQ(result.output, "<reset>");
    }
}

TEST(SignalWatch, ACrashWritesTheResetThenCallsTheHandlerInstalledBeforeOnce) {
    for (bool withInfo : {false, true}) {
        for (int s : crashSignals) {
            SCOPED_TRACE(std::string(strsignal(s)) + (withInfo ? " (handler with siginfo)" : ""));
            const auto result = inChild([s, withInfo] {
                if (withInfo)
                    setInfoHandler(s);
                else
                    setHandler(s, countingHandler);
                SignalWatch watch;
                SignalWatch::setCrashReset("<reset>", nullptr);
                ::raise(s);
                if (lastSignal != s) return 99;
                return static_cast<int>(calls);
            });
            EXPECT_TRUE(result.exited(1)) << result.describe();
            EXPECT_EQ(result.output, "<reset>");
        }
    }
}

TEST(SignalWatch, OnEndingItRestoresEarlierHandlersOnlyWhereItsOwnIsStillInstalled) {
    const auto result = inChild([] {
        setHandler(SIGTERM, countingHandler);
        setHandler(SIGSEGV, countingHandler);
        setHandler(SIGQUIT, SIG_DFL);
        setHandler(SIGPIPE, SIG_DFL);
        {
            SignalWatch watch;
            if (handlerIs(SIGTERM, countingHandler)) return 10;  // the watch must have taken it
            // Someone else takes SIGQUIT and SIGSEGV while the watch runs.
            setHandler(SIGQUIT, SIG_IGN);
            setHandler(SIGSEGV, SIG_IGN);
        }
        if (!handlerIs(SIGTERM, countingHandler)) return 1;  // ours was there: the earlier one is back
        if (!handlerIs(SIGQUIT, SIG_IGN)) return 2;          // theirs stays
        if (!handlerIs(SIGSEGV, SIG_IGN)) return 3;
        if (!handlerIs(SIGPIPE, SIG_DFL)) return 4;
        // A second watch can start once the first has ended.
        SignalWatch again;
        ::raise(SIGTERM);
        return again.drain().terminatingSignal == SIGTERM ? 0 : 5;
    });
    EXPECT_TRUE(result.exited(0)) << result.describe();
}

}  // namespace
}  // namespace osv
