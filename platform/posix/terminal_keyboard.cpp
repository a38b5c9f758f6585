#include "platform/posix/terminal_keyboard.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/terminal_presenter.h"
#include "platform/run_interrupted.h"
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

void TerminalKeyboard::discardDeviceKeys() {
    ready_.clear();
    decoder_.flush();
    // What the terminal has already received, read and dropped without waiting.
    for (;;) {
        pollfd input{input_, POLLIN, 0};
        if (::poll(&input, 1, 0) <= 0 || !(input.revents & POLLIN)) return;
        char bytes[256];
        const ssize_t got = ::read(input_, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // the terminal gone: the next wait finds out
    }
}

void TerminalKeyboard::waitForInput() {
    presenter_.present();
    pollfd watched[2] = {{input_, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
    const int timeout = decoder_.hasPending() ? static_cast<int>(escapeDelay_.count()) : -1;
    const int n = ::poll(watched, 2, timeout);
    if (n < 0) {
        if (errno == EINTR) return;  // the signal pipe tells what it was
        throw RunInterrupted(SIGHUP);
    }
    if (watched[1].revents & POLLIN) {
        const auto events = signals_.drain();
        if (events.terminatingSignal != 0) throw RunInterrupted(events.terminatingSignal);
        const bool wasHidden = presenter_.screenHidden();
        if (events.continued)
            presenter_.resume();  // takes the size too: it may have changed during the stop
        else if (events.resized)
            presenter_.resized();
        // What was typed while the notice showed, and is still waiting, was typed blind.
        if (wasHidden && !presenter_.screenHidden()) discardWaitingInput();
    }
    if (n == 0) {
        deliver(decoder_.flush());
        return;
    }
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) deliver(readInput());
}

std::vector<std::string> TerminalKeyboard::readInput() {
    char bytes[256];
    const ssize_t got = ::read(input_, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return {};
    // End of input or a read error: the terminal has gone away.
    if (got <= 0) throw RunInterrupted(SIGHUP);
    return decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(got)));
}

void TerminalKeyboard::deliver(std::vector<std::string> keys) {
    if (keys.empty()) return;
    if (presenter_.screenHidden()) {
        // The screen a key would act on cannot be seen: the key is refused, audibly.
        presenter_.beep();
        return;
    }
    for (auto& k : keys) ready_.push_back(std::move(k));
}

void TerminalKeyboard::discardWaitingInput() {
    bool discarded = false;
    for (;;) {
        pollfd input = {input_, POLLIN, 0};
        if (::poll(&input, 1, 0) <= 0 || !(input.revents & POLLIN)) break;
        if (!readInput().empty()) discarded = true;
    }
    if (!decoder_.flush().empty()) discarded = true;
    if (discarded) presenter_.beep();
}

}  // namespace osv
