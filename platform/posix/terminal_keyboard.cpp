#include "platform/posix/terminal_keyboard.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/terminal_presenter.h"
#include "platform/posix/terminal_signals.h"

namespace osv {

TerminalKeyboard::TerminalKeyboard(TerminalPresenter& presenter, SignalWatch& signals, KeyDecoder decoder,
                                   int inputDescriptor, std::chrono::milliseconds escapeDelay)
    : presenter_(presenter), signals_(signals), decoder_(std::move(decoder)), input_(inputDescriptor),
      escapeDelay_(escapeDelay) {}

std::string TerminalKeyboard::nextKey() {
    while (ready_.empty()) waitForInput();
    std::string k = std::move(ready_.front());
    ready_.pop_front();
    return k;
}

bool TerminalKeyboard::keysWaiting() const {
    if (!ready_.empty() || decoder_.hasPending()) return true;
    pollfd input{input_, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

void TerminalKeyboard::waitForInput() {
    presenter_.present();
    pollfd watched[2] = {{input_, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
    const int timeout = decoder_.hasPending() ? static_cast<int>(escapeDelay_.count()) : -1;
    const int n = ::poll(watched, 2, timeout);
    if (n < 0) {
        if (errno == EINTR) return;  // the signal pipe tells what it was
        throw TerminalInterrupted(SIGHUP);
    }
    if (watched[1].revents & POLLIN) {
        const auto events = signals_.drain();
        if (events.terminatingSignal != 0) throw TerminalInterrupted(events.terminatingSignal);
        if (events.resized) presenter_.resized();
    }
    if (n == 0) {
        for (auto& k : decoder_.flush()) ready_.push_back(std::move(k));
        return;
    }
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
        char bytes[256];
        const ssize_t got = ::read(input_, bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        // End of input or a read error: the terminal has gone away.
        if (got <= 0) throw TerminalInterrupted(SIGHUP);
        for (auto& k : decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(got))))
            ready_.push_back(std::move(k));
    }
}

}  // namespace osv
