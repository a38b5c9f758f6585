/*
 * Speaks through a terminal. A tone first shows the screen, then asks the Linux console to sound
 * the pitch through the KDMKTONE ioctl. When that is not possible, a tone of at least one tick
 * rings the terminal bell instead. The tone then sleeps for its length.
 */
#include "platform/posix/terminal_speaker.h"

#include <cerrno>
#include <ctime>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/terminal_presenter.h"

namespace osv {

namespace {

// The clock that drove the PC speaker's timer.
constexpr long timerHertz = 1193180;

// KDGKBTYPE succeeds only on a Linux virtual console, so its success alone tells the kind of
// terminal.
bool isVirtualConsole() {
    char type = 0;
    return ::ioctl(STDOUT_FILENO, KDGKBTYPE, &type) == 0;
}

void sleepFor(double seconds) {
    if (seconds <= 0) return;
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(seconds);
    wait.tv_nsec = static_cast<long>((seconds - static_cast<double>(wait.tv_sec)) * 1e9);
    // nanosleep writes the time still left back into wait, so a signal only resumes the sleep for
    // the remainder.
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

}  // namespace

TerminalSpeaker::TerminalSpeaker(TerminalPresenter& presenter, std::function<bool()> keysWaiting)
    : presenter_(presenter), keysWaiting_(std::move(keysWaiting)), virtualConsole_(isVirtualConsole()) {}

void TerminalSpeaker::tone(int hertz, double ticks) {
    presenter_.present();
    const double seconds = ticks / clockTicksPerSecond;
    bool sounded = false;
    if (virtualConsole_ && hertz > 0) {
        const long milliseconds = static_cast<long>(seconds * 1000.0 + 0.5);
        // KDMKTONE takes milliseconds in the high 16 bits and a timer count in the low 16. 440 Hz
        // gives 1193180 / 440 = 2711, which is sounded. 18 Hz gives 66287, which does not fit, so
        // it falls back to the bell.
        const long period = timerHertz / hertz;
        if (milliseconds > 0 && period > 0 && period < 65536)
            sounded = ::ioctl(STDOUT_FILENO, KDMKTONE, (milliseconds << 16) | period) == 0;
    }
    if (!sounded && ticks >= 1.0) presenter_.beep();
    if (ticks < 1.0 && keysWaiting_ && keysWaiting_()) return;
    sleepFor(seconds);
}

void TerminalSpeaker::bell() {
    presenter_.present();
    presenter_.beep();
}

}  // namespace osv
