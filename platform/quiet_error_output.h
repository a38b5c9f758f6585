#pragma once
// Standard error sent nowhere while an object of this class lives: for a library that tells its
// failures in English on standard error, where the caller tells them in the user's words.
// Only around the library's own calls: the caller's messages must not be lost.

namespace osv {

class QuietErrorOutput {
public:
    QuietErrorOutput();
    ~QuietErrorOutput();
    QuietErrorOutput(const QuietErrorOutput&) = delete;
    QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

private:
    int saved_ = -1;  // the descriptor standard error had, to be put back
};

}  // namespace osv
