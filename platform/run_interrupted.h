#pragma once
// A run ended from outside while it waited (for a key, or for a printer): on POSIX systems an
// ending signal (TERM, HUP, INT, QUIT, ...), on Windows Ctrl+C or a closed console window. The
// entry point gives the screen back and ends with status 128 + the signal's number.

#include <stdexcept>
#include <string>

namespace osv {

class RunInterrupted : public std::runtime_error {
public:
    explicit RunInterrupted(int signalNumber)
        : std::runtime_error("interrotto dal segnale " + std::to_string(signalNumber)), signalNumber_(signalNumber) {}
    int signalNumber() const { return signalNumber_; }

private:
    int signalNumber_;
};

}  // namespace osv
