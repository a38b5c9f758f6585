#pragma once
// The speaker on the real terminal. A tone lasts as long as asked (ticks / 18.2 s); on a
// Linux virtual console it sounds at its pitch, elsewhere a tone of a tick or longer rings the
// terminal bell (the confirmation chime is still heard) and a shorter one (the key click) is
// silent. The screen is shown before any sound, so what the sound announces is visible.
// A tone shorter than a tick (the key click) is not waited for while more keys are already
// typed: a pasted text goes in at once instead of a click's length per character.

#include <functional>

#include "platform/speaker.h"

namespace osv {

class TerminalPresenter;

class TerminalSpeaker : public Speaker {
public:
    // keysWaiting tells whether more keys are already typed.
    TerminalSpeaker(TerminalPresenter& presenter, std::function<bool()> keysWaiting);

    void tone(int hertz, double ticks) override;
    void bell() override;

private:
    TerminalPresenter& presenter_;
    std::function<bool()> keysWaiting_;
    bool virtualConsole_;
};

}  // namespace osv
