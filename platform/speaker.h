#pragma once
// The PC speaker and the console bell.

namespace osv {

constexpr double clockTicksPerSecond = 18.2;

class Speaker {
public:
    virtual ~Speaker() = default;
    // A tone of the given pitch lasting the given number of clock ticks (18.2 a second).
    virtual void tone(int hertz, double ticks) = 0;
    // The console bell (character 7 written to the console).
    virtual void bell() = 0;
};

}  // namespace osv
