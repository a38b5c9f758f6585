#pragma once
// The speaker on the Windows console: a tone is a real tone of its pitch and length through
// Beep(); where the system cannot sound it, the time passes silently all the same. The
// bell is the console's. The screen is shown before any sound, so what the sound announces
// is visible.

#include "platform/speaker.h"

namespace osv::windows {

class ConsolePresenter;

class ConsoleSpeaker : public Speaker {
public:
    explicit ConsoleSpeaker(ConsolePresenter& presenter);

    void tone(int hertz, double ticks) override;
    void bell() override;

private:
    ConsolePresenter& presenter_;
};

}  // namespace osv::windows
